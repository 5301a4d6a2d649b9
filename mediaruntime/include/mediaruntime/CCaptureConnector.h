#pragma once
// One named input line of an audio capture device.
#include "mfc/CString.h"

class CCaptureConnector {
 public:
  virtual ~CCaptureConnector() = default;
  void SetName(const char* name) { mName = name; }
  const CString& GetName() const { return mName; }

 private:
  CString mName;
};
