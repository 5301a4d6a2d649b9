#pragma once
// Positions over several seeking interfaces, as one: the graph's over its renderers (or the pins
// that feed them), a mux output pin's over the peers of its inputs. Durations, stop positions and
// preroll are the longest of theirs, the current position the least advanced one, capabilities
// those all have, and a new position or rate goes to each of them. A target that cannot seek
// (E_NOTIMPL) is passed over; with nothing that answers, E_NOTIMPL.
#include <vector>

#include "dshow/Seeking.h"

class CSeekingGroup {
 public:
  CSeekingGroup() = default;
  CSeekingGroup(const CSeekingGroup&) = delete;
  CSeekingGroup& operator=(const CSeekingGroup&) = delete;
  CSeekingGroup(CSeekingGroup&& other) noexcept : mTargets(std::move(other.mTargets)) {}
  // Lets go of the targets.
  ~CSeekingGroup();

  // One reference is taken; null, and a target already in the group (the one seeking object of
  // a splitter's several pins), are ignored.
  void Add(IMediaSeeking* target);
  bool Empty() const { return mTargets.empty(); }

  // What every target can do; CheckCapabilities keeps of the asked ones those (S_FALSE: some,
  // E_FAIL: none).
  HRESULT GetCapabilities(DWORD* capabilities) const;
  HRESULT CheckCapabilities(DWORD* capabilities) const;
  // The group works in media time only (SetTimeFormat of another is E_INVALIDARG).
  static HRESULT IsFormatSupported(const GUID* format);
  static HRESULT QueryPreferredFormat(GUID* format);
  static HRESULT SetTimeFormat(const GUID* format);
  static HRESULT ConvertTimeFormat(LONGLONG* target, const GUID* targetFormat, LONGLONG source,
                                   const GUID* sourceFormat);
  // Either may be null.
  HRESULT GetPositions(LONGLONG* current, LONGLONG* stop) const;
  // The first target's that answers.
  HRESULT GetRate(double* rate) const;
  HRESULT GetDuration(LONGLONG* duration) const;
  HRESULT GetStopPosition(LONGLONG* stop) const;
  HRESULT GetCurrentPosition(LONGLONG* current) const;
  HRESULT GetPreroll(LONGLONG* preroll) const;
  // The span that every target has.
  HRESULT GetAvailable(LONGLONG* earliest, LONGLONG* latest) const;
  // Each target gets the same request; the first failure other than E_NOTIMPL is the answer, and
  // the times handed back (AM_SEEKING_ReturnTime) are those of the first target that took it.
  HRESULT SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) const;
  HRESULT SetRate(double rate) const;

 private:
  using Reader = HRESULT (IMediaSeeking::*)(LONGLONG*);
  // The largest (or smallest) value that the targets answer; the first failure when none answers.
  HRESULT Gather(Reader read, bool largest, LONGLONG* value) const;

  std::vector<IMediaSeeking*> mTargets;  // one reference each
};
