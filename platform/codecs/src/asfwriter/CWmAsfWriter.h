#pragma once
// The Windows Media writer ("WM ASF Writer"): encodes uncompressed video and PCM by a profile of
// the Windows Media runtime and writes them into an ASF file. The file always gets an index:
// FFmpeg's ASF writer has no file form without one.
//
// Locks, outermost first: the filter lock (state, profile, pins, file name); each pin's receive
// lock (its stream's encoder, held by the upstream thread in Receive and EndOfStream); the
// muxer lock (the muxer, the count of ended streams, the failure). Streaming threads never take
// the filter lock.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "CWmAsfInputPin.h"
#include "dshow/Writers.h"
#include "dshowbase/CBaseFilter.h"
#include "dshowbase/CRendererPosPassThru.h"

class CWmAsfWriter final : public CBaseFilter, public IFileSinkFilter, public IConfigAsfWriter {
 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr);
  ~CWmAsfWriter() override;

  DECLARE_IUNKNOWN
  // IMediaSeeking passes upstream through the first pin; the current position is the media time
  // written.
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  int GetPinCount() override;
  CBasePin* GetPin(int n) override;
  // Leaving the stopped state opens the file and its encoders; a file that cannot be written
  // fails the pause.
  HRESULT Pause() override;
  // Waits for the streaming threads, then finishes the file with what was written.
  HRESULT Stop() override;

  HRESULT SetFileName(LPCOLESTR fileName, const AM_MEDIA_TYPE* type) override;
  // Only while stopped and with no pin connected; the pins become those of the profile's streams.
  HRESULT ConfigureFilterUsingProfile(IWMProfile* profile) override;
  // Accepted either way: every file is written with its index.
  HRESULT SetIndexMode(BOOL index) override;

  // Streaming thread, the pin's receive lock held.
  HRESULT Encode(CWmAsfInputPin* pin, IMediaSample* sample);
  HRESULT EndStream(CWmAsfInputPin* pin);

 private:
  CWmAsfWriter(LPUNKNOWN outer, HRESULT* phr);

  // Caller holds the filter lock.
  HRESULT StartWriting();
  void StopWriting();
  // Caller holds the muxer lock: the first failure removes the file and aborts the run.
  HRESULT Fail(int error);
  void FinishFile();

  CCritSec mFilterLock;
  std::vector<std::unique_ptr<CWmAsfInputPin>> mPins;  // filter lock
  std::unique_ptr<CRendererPosPassThru> mSeeking;      // filter lock; over the first pin
  std::string mFileName;                               // filter lock

  std::mutex mMuxerLock;
  CAvMuxer mMuxer;       // muxer lock
  int mWriting = 0;      // muxer lock: connected streams not yet ended
  bool mFailed = false;  // muxer lock
  REFERENCE_TIME mWrittenTime = 0;  // muxer lock: the latest time of any stream's samples
};
