#pragma once
// The Windows Media format runtime, "wmvcore.dll", loaded on first use and freed with its holder.
#include "winkit/CLibrary.h"
#include "wmformat/WmFormat.h"

class CWmvCoreLibrary : public CLibrary {
 public:
  CWmvCoreLibrary() : CLibrary("wmvcore.dll") {}

  // A new profile manager (one reference); null when the runtime, its "WMCreateProfileManager"
  // or the call fails. The function is looked up once.
  IWMProfileManager* CreateProfileManager();

 private:
  PFN_WMCreateProfileManager mCreateProfileManager = nullptr;
  bool mLookedUp = false;
};
