/*
 * Reads PCM through the converter and times it by what was delivered: the start comes from the
 * converter, the stop from the byte count. The stop becomes the next position, so the converter is
 * moved only when a seek has broken that chain.
 */
#include "qtfilters/CQuickTimeAudioTrack.h"

namespace {

// A little over a second at four bytes a channel, cut down to a multiple of 256: 44100 Hz stereo
// gives 45100 * 2 * 4 = 360800, then 1409 * 256 = 360704.
LONG ReadBufferSize(const SQtTrackInfo& info) {
  return static_cast<LONG>((info.sampleRate + 1000) * info.channels * 4) / 256 * 256;
}

}  // namespace

CQuickTimeAudioTrack::CQuickTimeAudioTrack(const std::string& path, const SQtTrackInfo& info)
    : CQuickTimeTrack(path, info), mReadBufferSize(ReadBufferSize(info)) {}

bool CQuickTimeAudioTrack::Open() {
  if (IsOpen()) Close();
  return mConverter.Open(mPath, mInfo.stream, mInfo.sampleRate, mInfo.channels, mInfo.bitsPerSample);
}

void CQuickTimeAudioTrack::Close() {
  mConverter.Close();
  CQuickTimeTrack::Close();
}

bool CQuickTimeAudioTrack::ReadFrame(BYTE* buffer, LONG* length, double* start, double* stop, bool* contiguous) {
  if (AtEnd()) return false;
  const REFERENCE_TIME current = mCurrent;
  *contiguous = current == mReadEnd;
  if (!*contiguous && !mConverter.Seek(current)) return false;
  REFERENCE_TIME first = 0;
  if (!mConverter.Read(buffer, *length, length, &first)) return false;
  const LONG bytesPerSecond = mInfo.sampleRate * mInfo.channels * mInfo.bitsPerSample / 8;
  // At 44100 Hz, 16 bits and stereo, a second is 176400 bytes, so 88200 bytes last 5000000 units.
  const REFERENCE_TIME end = first + static_cast<REFERENCE_TIME>(*length * kTimeScale / bytesPerSecond);
  *start = first / kTimeScale;
  *stop = end / kTimeScale;
  mReadEnd = end;
  mCurrent = end;
  return true;
}
