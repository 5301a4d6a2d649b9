/*
 * Stores what is known of a video compressor's AVI support and orders such records by display
 * name. Any other splitter type reads as unsupported, and setting it changes nothing.
 */
#include "mediaruntime/CVideoCompressor.h"

#include <cstring>

EMuxSupport CVideoCompressor::GetMuxSupport(ESplitterType type) const {
  return type == kSplitterAvi ? mAviSupport : kMuxUnsupported;
}

void CVideoCompressor::SetMuxSupport(EMuxSupport support, ESplitterType type) {
  if (type == kSplitterAvi) mAviSupport = support;
}

int CVideoCompressor::Compare(const void* existing, const void* added) {
  const auto* a = static_cast<const CVideoCompressor*>(existing);
  const auto* b = static_cast<const CVideoCompressor*>(added);
  return CompareNames(a->GetDisplayName(), b->GetDisplayName());
}

// Never 0: equal names give 1, and "abc" against "abd" gives -1.
int CVideoCompressor::CompareNames(const char* existing, const char* added) {
  return std::strcmp(existing, added) >= 0 ? 1 : -1;
}
