/*
 * Decides sample by sample whether a stream flows, following times set through StartAt and StopAt.
 * Each keeps at most one pending request, which CheckStreamState carries out when a sample's start
 * time reaches it. mLock guards this state, and the notices of what happened go to the filter
 * after it is released.
 */
#include "dshowbase/CBaseStreamControl.h"

#include <limits>

#include "dshow/Events.h"
#include "dshowbase/CBaseFilter.h"

namespace {

constexpr REFERENCE_TIME kNever = std::numeric_limits<REFERENCE_TIME>::max();

}  // namespace

CBaseStreamControl::CBaseStreamControl(CBaseFilter* filter, IPin* pin) : mFilter(filter), mPin(pin) {}

HRESULT CBaseStreamControl::StartAt(const REFERENCE_TIME* start, DWORD cookie) {
  SNotice notice;
  {
    const std::lock_guard<std::mutex> locked(mLock);
    // kNever cancels a pending start and leaves the flow as it is; a null time starts at once.
    if (start && *start == kNever) {
      mStart = {};
    } else if (!start) {
      mStart = {};
      mFlowing = true;
      notice = {EC_STREAM_CONTROL_STARTED, cookie};
    } else {
      mStart = {true, *start, cookie};
      // A start set for later holds the stream back until then, even if it was flowing.
      mFlowing = false;
    }
  }
  Tell(notice);
  return S_OK;
}

HRESULT CBaseStreamControl::StopAt(const REFERENCE_TIME* stop, BOOL sendExtra, DWORD cookie) {
  SNotice notice;
  {
    const std::lock_guard<std::mutex> locked(mLock);
    if (stop && *stop == kNever) {
      mStop = {};
    } else if (!stop) {
      mStop = {};
      mFlowing = false;
      notice = {EC_STREAM_CONTROL_STOPPED, cookie};
    } else {
      // Unlike a later start, a later stop leaves the flow alone until its time comes.
      mStop = {true, *stop, cookie};
      mSendExtra = sendExtra != FALSE;
    }
  }
  Tell(notice);
  return S_OK;
}

CBaseStreamControl::EStreamState CBaseStreamControl::CheckStreamState(IMediaSample* sample) {
  REFERENCE_TIME start = 0, stop = 0;
  const bool timed = sample && SUCCEEDED(sample->GetTime(&start, &stop));
  SNotice started, stopped;
  bool flows = false;
  {
    const std::lock_guard<std::mutex> locked(mLock);
    // The start is looked at before the stop, so one sample can trigger both: with both set to
    // 100, a sample at 120 starts and stops the stream, sends both notices and flows only if
    // mSendExtra is set. Samples without a time trigger neither.
    if (timed && mStart.pending && start >= mStart.time) {
      mFlowing = true;
      started = {EC_STREAM_CONTROL_STARTED, mStart.cookie};
      mStart = {};
    }
    flows = mFlowing;
    if (timed && mFlowing && mStop.pending && start >= mStop.time) {
      mFlowing = false;
      flows = mSendExtra;  // the one extra sample closes the stream
      stopped = {EC_STREAM_CONTROL_STOPPED, mStop.cookie};
      mStop = {};
    }
  }
  Tell(started);
  Tell(stopped);
  return flows ? STREAM_FLOWING : STREAM_DISCARDING;
}

void CBaseStreamControl::Tell(const SNotice& notice) {
  // A code of 0 means nothing happened. mLock is free by now, so a call back into StartAt or
  // StopAt would not block on it.
  if (notice.code) mFilter->NotifyEvent(notice.code, reinterpret_cast<LONG_PTR>(mPin), notice.cookie);
}
