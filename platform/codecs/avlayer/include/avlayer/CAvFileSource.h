#pragma once
// A file as the bytes a demuxer reads: the Windows Media readers open their file by name.
#include <cstdio>
#include <string>

#include "avlayer/IAvByteSource.h"

class CAvFileSource final : public IAvByteSource {
 public:
  explicit CAvFileSource(const std::string& path);
  ~CAvFileSource() override;
  CAvFileSource(const CAvFileSource&) = delete;
  CAvFileSource& operator=(const CAvFileSource&) = delete;

  bool IsOpen() const { return mFile != nullptr; }
  int ReadAt(int64_t offset, uint8_t* buffer, int size) override;
  int64_t Length() override { return mLength; }

 private:
  FILE* mFile;
  int64_t mLength = -1;
};
