#pragma once
#include "mediadata/CBatchFileNameMonitor.h"

// Names a video list's outputs: "avi", "mpg" or "wmv" by the container, else "err".
class CVideoBatchFileNameMonitor : public CBatchFileNameMonitor {
 public:
  CString GetExtension() const override;
};
