#pragma once
// A file as the bytes a demuxer reads, for the tests of the FFmpeg layer.
#include <cstdio>
#include <string>

#include "avlayer/IAvByteSource.h"

class CFileBytes : public IAvByteSource {
 public:
  explicit CFileBytes(const std::string& path) : mFile(fopen(path.c_str(), "rb")) {}
  ~CFileBytes() override {
    if (mFile) fclose(mFile);
  }
  bool IsOpen() const { return mFile != nullptr; }
  int ReadAt(int64_t offset, uint8_t* buffer, int size) override {
    if (!mFile || fseeko(mFile, offset, SEEK_SET) != 0) return -5;
    return static_cast<int>(fread(buffer, 1, size, mFile));
  }
  int64_t Length() override {
    if (!mFile || fseeko(mFile, 0, SEEK_END) != 0) return -1;
    return ftello(mFile);
  }

 private:
  FILE* mFile;
};
