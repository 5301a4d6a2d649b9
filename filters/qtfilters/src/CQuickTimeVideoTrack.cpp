/*
 * Each read draws one frame into an offscreen picture and copies it out, then leaves the position
 * at the frame's stop so that the next read goes on without a seek. A position that differs from
 * the read end means a seek came in between. The output colour may be set at any time and is taken
 * up by MakeOffscreen at the next read.
 */
#include "qtfilters/CQuickTimeVideoTrack.h"

#include <algorithm>
#include <cstring>

namespace {

// The first character lands in the top byte: "ABGR" gives 0x41424752.
constexpr DWORD FourCC(const char (&text)[5]) {
  return static_cast<DWORD>(text[0]) << 24 | static_cast<DWORD>(text[1]) << 16 | static_cast<DWORD>(text[2]) << 8 |
         static_cast<DWORD>(text[3]);
}

DWORD PixelFormat(EColorFormat color) {
  switch (color) {
    case kRgb555: return FourCC("L555");
    case kRgb565: return FourCC("L565");
    case kRgb24: return FourCC("24BG");
    case kRgbx32: return FourCC("RGBA");
    case kXbgr32: return FourCC("ABGR");
    case kUyvy: return FourCC("UYVY");
    case kYuy2: return FourCC("yuvs");
    case kYvyu: return FourCC("YVYU");
    // Takes kRgba32, the track's initial colour, and every colour not listed above.
    default: return FourCC("BGRA");
  }
}

}  // namespace

CQuickTimeVideoTrack::CQuickTimeVideoTrack(const std::string& path, const SQtTrackInfo& info)
    : CQuickTimeTrack(path, info), mFrame(av_frame_alloc()) {
  // 300 samples over 10 s give 30 frames a second. Without both numbers the rate stays 25, so it
  // is never zero when the pin divides by it.
  if (info.duration > 0 && info.sampleCount > 0) mFrameRate = info.sampleCount / (info.duration / kTimeScale);
}

CQuickTimeVideoTrack::~CQuickTimeVideoTrack() = default;

bool CQuickTimeVideoTrack::Open() {
  // A closed track keeps the position a seek gave it: the first read goes there.
  if (IsOpen()) Close();
  // The constructor cannot report a failed frame allocation, so it is caught here along with an
  // empty movie box.
  if (mInfo.width <= 0 || mInfo.height <= 0 || !mFrame) return false;
  return mReader.Open(mPath, mInfo.stream);
}

void CQuickTimeVideoTrack::Close() {
  mOffscreen.Dispose();
  mReader.Close();
  CQuickTimeTrack::Close();
}

void CQuickTimeVideoTrack::SetOutputColor(EColorFormat color) { mOutputColor = color; }

bool CQuickTimeVideoTrack::MakeOffscreen() {
  // Copied once, because the colour can change during the call and mOffscreenColor must name the
  // one the picture is made in.
  const EColorFormat color = mOutputColor;
  if (mOffscreen.Exists() && color == mOffscreenColor) return true;
  mOffscreenColor = color;
  return mOffscreen.Create(PixelFormat(color), mInfo.width, mInfo.height);
}

bool CQuickTimeVideoTrack::ReadFrame(BYTE* buffer, LONG* length, double* start, double* stop, bool* contiguous) {
  if (AtEnd() || !MakeOffscreen()) return false;
  const REFERENCE_TIME current = mCurrent;
  // Reading straight on needs no seek; the reader is moved only after a Seek has changed the
  // position.
  if (current != mReadEnd && !mReader.Seek(current)) return false;
  REFERENCE_TIME frameStart = 0, frameStop = 0;
  if (!mReader.NextFrame(mFrame.get(), &frameStart, &frameStop) || !mOffscreen.Draw(*mFrame)) return false;
  // The size of the whole picture, row padding included; a smaller buffer gets only the bytes that
  // fit.
  const LONG frameSize = mOffscreen.RowBytes() * mInfo.height;
  *length = std::min(*length, frameSize);
  std::memcpy(buffer, mOffscreen.BaseAddress(), static_cast<size_t>(*length));
  *start = frameStart / kTimeScale;
  *stop = frameStop / kTimeScale;
  *contiguous = frameStart == mReadEnd;
  // Updated after the contiguity test, which needs the previous frame's stop.
  mReadEnd = frameStop;
  mCurrent = frameStop;
  return true;
}
