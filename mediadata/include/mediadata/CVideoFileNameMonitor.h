#pragma once
#include "mediadata/CMediaFileNameMonitor.h"

// A video output's extension: "avi", "mpg" or "wmv" by the container, else "err".
class CVideoFileNameMonitor : public CMediaFileNameMonitor {
 public:
  CString GetExtension() const override;
};
