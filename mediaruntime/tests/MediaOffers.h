#pragma once
// Offered media types whose format blocks a test writes, for the fake filters' AddType.
#include <cstring>
#include <vector>

#include "dshow/Formats.h"
#include "dshow/MediaTypes.h"

// An offered type whose format block the test writes.
class COffer {
 public:
  template <typename Block>
  COffer(GUID major, GUID sub, GUID format, const Block& block) : mBlock(sizeof block) {
    std::memcpy(mBlock.data(), &block, sizeof block);
    mType = {major, sub, TRUE, FALSE, 0, format, nullptr, static_cast<ULONG>(mBlock.size()), mBlock.data()};
  }
  // Points at this copy's block: offers are copied into tables.
  const AM_MEDIA_TYPE* Type() const {
    mType.pbFormat = const_cast<BYTE*>(mBlock.data());
    return &mType;
  }

 private:
  std::vector<BYTE> mBlock;
  mutable AM_MEDIA_TYPE mType{};
};

// A wave format type; its average byte rate 0 unless given.
inline COffer Audio(GUID sub, ULONG rate, WORD channels, WORD bits, DWORD bytesPerSecond = 0) {
  WAVEFORMATEX wave{};
  wave.wFormatTag = static_cast<WORD>(sub.Data1);
  wave.nSamplesPerSec = rate;
  wave.nChannels = channels;
  wave.wBitsPerSample = bits;
  wave.nAvgBytesPerSec = bytesPerSecond;
  return {MEDIATYPE_Audio, sub, FORMAT_WaveFormatEx, wave};
}

inline BITMAPINFOHEADER Header(DWORD compression, LONG width, LONG height) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 12;
  header.biCompression = compression;
  return header;
}

// A video type of the frame time (0: none given).
inline COffer Video(DWORD compression, LONG width, LONG height, REFERENCE_TIME frameTime) {
  VIDEOINFOHEADER info{};
  info.AvgTimePerFrame = frameTime;
  info.bmiHeader = Header(compression, width, height);
  return {MEDIATYPE_Video, GUID_NULL, FORMAT_VideoInfo, info};
}

inline COffer Video2(DWORD compression, LONG width, LONG height, REFERENCE_TIME frameTime, DWORD aspectX, DWORD aspectY) {
  VIDEOINFOHEADER2 info{};
  info.AvgTimePerFrame = frameTime;
  info.dwPictAspectRatioX = aspectX;
  info.dwPictAspectRatioY = aspectY;
  info.bmiHeader = Header(compression, width, height);
  return {MEDIATYPE_Video, GUID_NULL, FORMAT_VideoInfo2, info};
}
