#pragma once
// Graph events: what filters report to the graph manager, and how the application collects them.
#include "dshow/Types.h"
#include "win32/Message.h"

// Event codes.
constexpr LONG EC_COMPLETE = 0x01;       // every renderer and writer reached the end of stream
constexpr LONG EC_USERABORT = 0x02;      // the user ended playback
constexpr LONG EC_ERRORABORT = 0x03;     // a filter stopped streaming; param 1 is its HRESULT
constexpr LONG EC_CLOCK_CHANGED = 0x0D;  // the graph took another reference clock
// A pin's stream control stopped or started its stream; param 1 the pin, param 2 the cookie.
constexpr LONG EC_STREAM_CONTROL_STOPPED = 0x1A;
constexpr LONG EC_STREAM_CONTROL_STARTED = 0x1B;
constexpr LONG EC_ERRORABORTEX = 0x45;   // as EC_ERRORABORT; param 2 is a BSTR description

// The message a graph posts to its notify window for each event queued.
constexpr UINT WM_GRAPH_NOTIFY = WM_USER + 128;

// Filters report events through the graph's sink.
struct IMediaEventSink : IUnknown {
  virtual HRESULT Notify(LONG code, LONG_PTR param1, LONG_PTR param2) = 0;
};
inline constexpr IID IID_IMediaEventSink = MakeGuid("{56A868A2-0AD4-11CE-B03A-0020AF0BA770}");

// The application's side of the event queue.
struct IMediaEvent : IUnknown {
  // Takes the next event, waiting up to `timeout` milliseconds; E_ABORT when none came. The
  // parameters are freed with FreeEventParams.
  virtual HRESULT GetEvent(LONG* code, LONG_PTR* param1, LONG_PTR* param2, LONG timeout) = 0;
  virtual HRESULT FreeEventParams(LONG code, LONG_PTR param1, LONG_PTR param2) = 0;
};
inline constexpr IID IID_IMediaEvent = MakeGuid("{56A868B6-0AD4-11CE-B03A-0020AF0BA770}");

struct IMediaEventEx : IMediaEvent {
  // Posts `message` (wParam 0, lParam `instanceData`) to the window whenever an event is queued;
  // a null window stops it. Safe to post from streaming threads.
  virtual HRESULT SetNotifyWindow(OAHWND window, LONG message, LONG_PTR instanceData) = 0;
};
inline constexpr IID IID_IMediaEventEx = MakeGuid("{56A868C0-0AD4-11CE-B03A-0020AF0BA770}");
