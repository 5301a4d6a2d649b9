#pragma once
#include "mediadata/CBatchFileNameMonitor.h"

// Names an audio list's outputs: "avi", "mp3", "wma", "wav" or "ogg" by the container, else "err".
class CAudioBatchFileNameMonitor : public CBatchFileNameMonitor {
 public:
  CString GetExtension() const override;
};
