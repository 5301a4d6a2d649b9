#pragma once
// The common part of the movie source's pins: a worker that reads one track, the stream start
// its times count from, quality messages that skip ahead, and the restart of a seek.
//
// Locks: the pin's lock is held by FillBuffer and Notify (the worker's reads of its track); the
// seek's restart runs on the caller's thread with the state lock held, stopping the worker
// before the track moves.
#include "dshowbase/CSource.h"
#include "qtfilters/CQuickTimeTrack.h"

class CQuickTimeSource;

class CQuickTimeOutputPin : public CSourceStream {
 public:
  CQuickTimeOutputPin(CQuickTimeSource* filter, HRESULT* phr, LPCWSTR name, CQuickTimeTrack* track);

  // IMediaSeeking is the source's own: the renderers seek the movie through the pin they are
  // connected to, and the graph seeks the one object once for both pins.
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;
  // One buffer of the sample size of the type at position 0; E_FAIL when the allocator grants
  // less.
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;
  // Late by a positive amount: the track skips that far ahead. S_OK.
  HRESULT Notify(IBaseFilter* sender, Quality quality) override;

  // A seek's two halves around moving the tracks: a running worker is flushed downstream and
  // stopped, then, with times counted from `start` (seconds), the flush ends and it runs again.
  void BeginRestart();
  void EndRestart(double start);

 protected:
  // The track is opened for the worker (a failure fails the pause) and closed after it.
  HRESULT OnThreadCreate() override;
  HRESULT OnThreadDestroy() override;
  // Reads the next frame of the track into the sample (`rounded`: times rounded to the nearest
  // unit, else truncated); S_FALSE at the end of the track or on a read error.
  HRESULT FillFrom(IMediaSample* sample, LONG room, bool rounded);

  CCritSec mLock;
  CQuickTimeTrack* const mTrack;  // the filter's movie owns it
  double mStreamStart = 0;        // seconds
 private:
  bool mRestarting = false;
};
