#pragma once
// The graph's positions over the seeking interfaces of its renderers (or of the pins that feed
// them): durations and stop positions are the longest of theirs, the current position the least
// advanced one, and a new position goes to each of them. With nothing to ask, E_NOTIMPL.
#include <vector>

#include "TComPtr.h"
#include "dshow/Seeking.h"

class CGraphSeeking {
 public:
  explicit CGraphSeeking(std::vector<TComPtr<IMediaSeeking>> targets) : mTargets(std::move(targets)) {}

  // What every target can do.
  HRESULT GetCapabilities(DWORD* capabilities) const;
  HRESULT GetDuration(LONGLONG* duration) const;
  HRESULT GetStopPosition(LONGLONG* stop) const;
  HRESULT GetCurrentPosition(LONGLONG* current) const;
  HRESULT GetPreroll(LONGLONG* preroll) const;
  // The span that every target has.
  HRESULT GetAvailable(LONGLONG* earliest, LONGLONG* latest) const;
  // Each target gets the same request; the first failure is the answer, and the times handed back
  // (AM_SEEKING_ReturnTime) are the first target's.
  HRESULT SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) const;
  HRESULT SetRate(double rate) const;

 private:
  using Reader = HRESULT (IMediaSeeking::*)(LONGLONG*);
  // The largest (or smallest) value that the targets answer; the first failure when none answers.
  HRESULT Gather(Reader read, bool largest, LONGLONG* value) const;

  std::vector<TComPtr<IMediaSeeking>> mTargets;
};
