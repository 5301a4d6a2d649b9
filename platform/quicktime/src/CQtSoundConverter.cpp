/*
 * Serves PCM from a buffer, mPending, that is filled one decoded frame at a time. Read calls
 * Refill until the buffer covers the request or no more comes, then takes bytes from the front.
 * mPendingStart moves on with each removal, so it stays the time of the first byte left. Seek
 * empties the buffer and sets mSkipTo, by which Refill trims what it decodes next. Open must
 * succeed before the rest is of use.
 */
#include "quicktime/CQtSoundConverter.h"

#include <algorithm>
#include <cstring>

bool CQtSoundConverter::Open(const std::string& path, int stream, DWORD rate, WORD channels, WORD bits) {
  Close();
  mFrame.reset(av_frame_alloc());
  if (!mFrame || rate == 0 || channels == 0 || !mReader.Open(path, stream)) return false;
  mConverter.SetOutput(rate, channels, bits);
  mRate = rate;
  mBlockAlign = channels * bits / 8;
  return true;
}

void CQtSoundConverter::Close() {
  mReader.Close();
  mPending.clear();
  mSkipTo = -1;
}

REFERENCE_TIME CQtSoundConverter::BytesToTime(int64_t bytes) const {
  // Counts whole sample frames: at 44100 Hz and 4 bytes a frame, 17640 bytes are 4410 frames, or
  // 1000000 units (0.1 s).
  return av_rescale(bytes / mBlockAlign, 10000000, mRate);
}

bool CQtSoundConverter::Seek(REFERENCE_TIME time) {
  mPending.clear();
  mConverter.Reset(std::nullopt);
  mSkipTo = time;
  return mReader.Seek(time);
}

bool CQtSoundConverter::Refill() {
  REFERENCE_TIME start = 0, stop = 0;
  if (!mReader.NextFrame(mFrame.get(), &start, &stop)) return false;
  std::vector<BYTE> pcm(static_cast<size_t>(mConverter.MaxOutputBytes(*mFrame)));
  REFERENCE_TIME pcmStart = 0, pcmStop = 0;
  const int bytes = mConverter.Convert(*mFrame, start, pcm.data(), static_cast<int>(pcm.size()), &pcmStart, &pcmStop);
  if (bytes < 0) return false;
  // PCM added behind a rest leaves the rest's start time alone; only an empty buffer takes the new
  // one.
  if (mPending.empty()) mPendingStart = pcmStart;
  mPending.insert(mPending.end(), pcm.begin(), pcm.begin() + bytes);
  // After a seek the sound before the target goes, to the sample.
  if (mSkipTo > mPendingStart) {
    const int64_t skip = std::min<int64_t>(av_rescale(mSkipTo - mPendingStart, mRate, 10000000) * mBlockAlign,
                                           static_cast<int64_t>(mPending.size()) / mBlockAlign * mBlockAlign);
    mPending.erase(mPending.begin(), mPending.begin() + skip);
    mPendingStart += BytesToTime(skip);
    // All of it lay before the target: mSkipTo stays set, so the next frame is trimmed too.
    if (mPending.empty()) return true;
  }
  mSkipTo = -1;
  return true;
}

bool CQtSoundConverter::Read(BYTE* buffer, LONG capacity, LONG* length, REFERENCE_TIME* start) {
  if (!IsOpen() || mBlockAlign == 0) return false;
  // A capacity under one sample frame gives 0; then nothing is decoded and the answer is false.
  const LONG room = capacity / mBlockAlign * mBlockAlign;
  while (static_cast<LONG>(mPending.size()) < room && Refill()) {
  }
  // At the end of the track a rest still goes out as a shorter read, and the call after it answers
  // false.
  if (mPending.empty() || room == 0) return false;
  const LONG taken = std::min<LONG>(room, static_cast<LONG>(mPending.size()));
  std::memcpy(buffer, mPending.data(), static_cast<size_t>(taken));
  mPending.erase(mPending.begin(), mPending.begin() + taken);
  *length = taken;
  *start = mPendingStart;
  mPendingStart += BytesToTime(taken);
  return true;
}
