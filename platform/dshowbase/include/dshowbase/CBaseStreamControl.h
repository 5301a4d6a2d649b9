#pragma once
// Stream control for a pin (IAMStreamControl): the pin lets samples through only from a start
// time and until a stop time, in stream time, so a recording starts and stops where it is told
// (a mux input, a tee's capture pin). A pin mixes it in, answers IID_IAMStreamControl with it, and
// asks CheckStreamState for each sample it receives. The filter is told as the stream starts and
// stops (EC_STREAM_CONTROL_STARTED / _STOPPED, param 1 the pin, param 2 the request's cookie).
//
// Locks: mLock, the only one, guards the requests and the state; it is never held while the
// filter is notified. Any thread: requests come from the application, checks from the streaming
// thread.
#include <mutex>

#include "dshow/Pins.h"
#include "dshow/Samples.h"
#include "dshow/Writers.h"

class CBaseFilter;

class CBaseStreamControl : public IAMStreamControl {
 public:
  enum EStreamState { STREAM_FLOWING, STREAM_DISCARDING };

  // `pin` is named in the events; neither is held (the pin is part of the filter).
  CBaseStreamControl(CBaseFilter* filter, IPin* pin);
  virtual ~CBaseStreamControl() = default;

  // Null: the stream flows from now (the start is told at once); MAXLONGLONG: a pending start is
  // taken back; else samples starting before the time are dropped, and the first one at or after
  // it starts the stream.
  HRESULT StartAt(const REFERENCE_TIME* start, DWORD cookie) override;
  // Null: the stream stops now (told at once); MAXLONGLONG: a pending stop is taken back; else
  // the first sample starting at or after the time stops the stream (with `sendExtra`, that one
  // sample still flows).
  HRESULT StopAt(const REFERENCE_TIME* stop, BOOL sendExtra, DWORD cookie) override;

  // Whether this sample flows, moving through a start or stop it reaches. A sample without a time
  // follows the state the stream is in. Streaming thread.
  EStreamState CheckStreamState(IMediaSample* sample);

 private:
  struct SRequest {
    bool pending = false;
    REFERENCE_TIME time = 0;
    DWORD cookie = 0;
  };
  // The event a state change tells, and its cookie; 0 for none.
  struct SNotice {
    LONG code = 0;
    DWORD cookie = 0;
  };
  void Tell(const SNotice& notice);

  CBaseFilter* const mFilter;
  IPin* const mPin;
  std::mutex mLock;
  bool mFlowing = true;  // mLock, as are the three below
  SRequest mStart;
  SRequest mStop;
  bool mSendExtra = false;
};
