#pragma once
// The path of a file.
#include "uikit/CPath.h"

class CFilePath : public CPath {
 public:
  using CPath::CPath;
};
