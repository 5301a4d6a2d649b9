/*
 * Keeps a path shorter than kMaxPath bytes; a refused one leaves the old path in place.
 */
#include "qtfilters/CMediaReader.h"

#include <cstring>

bool CMediaReader::SetFileName(const char* path) {
  if (!path || std::strlen(path) >= kMaxPath) return false;
  mPath = path;
  return true;
}
