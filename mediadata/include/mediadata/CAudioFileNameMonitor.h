#pragma once
#include "mediadata/CMediaFileNameMonitor.h"

// An audio output's extension: "avi", "mp3", "wma", "wav" or "ogg" by the container, else "err".
class CAudioFileNameMonitor : public CMediaFileNameMonitor {
 public:
  CString GetExtension() const override;
};
