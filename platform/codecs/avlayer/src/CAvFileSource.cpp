#include "avlayer/CAvFileSource.h"

#include <sys/stat.h>

#include "avlayer/TAvPtr.h"

CAvFileSource::CAvFileSource(const std::string& path) : mFile(fopen(path.c_str(), "rb")) {
  struct stat status {};
  // Only a regular file has a length to seek in; a name of a directory or a device is no media.
  if (mFile && (fstat(fileno(mFile), &status) != 0 || !S_ISREG(status.st_mode))) {
    fclose(mFile);
    mFile = nullptr;
  }
  if (mFile) mLength = status.st_size;
}

CAvFileSource::~CAvFileSource() {
  if (mFile) fclose(mFile);
}

int CAvFileSource::ReadAt(int64_t offset, uint8_t* buffer, int size) {
  if (!mFile || fseeko(mFile, offset, SEEK_SET) != 0) return AVERROR(EIO);
  const size_t read = fread(buffer, 1, static_cast<size_t>(size), mFile);
  return read > 0 || !ferror(mFile) ? static_cast<int>(read) : AVERROR(EIO);
}
