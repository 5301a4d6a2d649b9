/*
 * Creates Windows Media profile managers through a function looked up at run time; the lookup
 * happens once, so a missing export is not searched again.
 */
#include "mediaruntime/CWmvCoreLibrary.h"

IWMProfileManager* CWmvCoreLibrary::CreateProfileManager() {
  if (!LoadLibraryA()) return nullptr;
  if (!mLookedUp) {
    mLookedUp = true;
    mCreateProfileManager =
        reinterpret_cast<PFN_WMCreateProfileManager>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModule(), "WMCreateProfileManager")));
  }
  IWMProfileManager* manager = nullptr;
  if (!mCreateProfileManager || FAILED(mCreateProfileManager(&manager))) return nullptr;
  return manager;
}
