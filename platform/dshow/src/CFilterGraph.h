#pragma once
// The filter graph manager (CLSID_FilterGraph): filters join it and are connected through it; it
// runs, pauses and stops them together, renderers first; it seeks through its renderers, keeps the
// event queue that filters notify, and forwards the video window calls to the renderer that has
// one. Graph calls are serialised by one recursive lock (filters call back into the graph while it
// connects them); the event queue has a lock of its own, so streaming threads never wait for it.
#include <mutex>
#include <vector>

#include "CGraphEvents.h"
#include "CGraphFilters.h"
#include "com/TComObject.h"
#include "TComPtr.h"
#include "dshow/Events.h"
#include "dshow/CSeekingGroup.h"
#include "dshow/Graph.h"
#include "dshow/Seeking.h"
#include "dshow/UFilterRegistration.h"
#include "dshow/Video.h"

class CFilterGraph final : public TComObject<IFilterGraph2, IMediaControl, IMediaFilter, IMediaSeeking,
                                             IMediaEventEx, IMediaEventSink, IVideoWindow> {
 public:
  CFilterGraph() = default;
  // Stops the filters and lets go of them, connections first.
  ~CFilterGraph() override;

  HRESULT QueryInterface(REFIID iid, void** object) override;

  // IFilterGraph, IGraphBuilder, IFilterGraph2.
  HRESULT AddFilter(IBaseFilter* filter, LPCWSTR name) override;
  HRESULT RemoveFilter(IBaseFilter* filter) override;
  HRESULT EnumFilters(IEnumFilters** filters) override;
  HRESULT FindFilterByName(LPCWSTR name, IBaseFilter** filter) override;
  HRESULT ConnectDirect(IPin* output, IPin* input, const AM_MEDIA_TYPE* type) override;
  HRESULT Reconnect(IPin* pin) override;
  HRESULT Disconnect(IPin* pin) override;
  HRESULT Connect(IPin* output, IPin* input) override;
  // The source is the async file reader (CLSID_AsyncReader), loaded with the file; without one,
  // VFW_E_CANNOT_LOAD_SOURCE_FILTER. A null filter name is the file name.
  HRESULT AddSourceFilter(LPCWSTR fileName, LPCWSTR filterName, IBaseFilter** filter) override;
  HRESULT ReconnectEx(IPin* pin, const AM_MEDIA_TYPE* type) override;

  // IMediaControl and IMediaFilter. A failed change leaves every filter stopped.
  HRESULT Run() override;
  HRESULT Pause() override;
  HRESULT Stop() override;
  HRESULT GetState(LONG timeout, OAFilterState* state) override;
  HRESULT GetClassID(CLSID* classId) override;
  HRESULT Run(REFERENCE_TIME start) override;
  HRESULT GetState(DWORD timeout, FILTER_STATE* state) override;
  HRESULT SetSyncSource(IReferenceClock* clock) override;

  // IMediaSeeking, in 100 ns units (TIME_FORMAT_MEDIA_TIME only).
  HRESULT GetCapabilities(DWORD* capabilities) override;
  HRESULT CheckCapabilities(DWORD* capabilities) override;
  HRESULT IsFormatSupported(const GUID* format) override;
  HRESULT QueryPreferredFormat(GUID* format) override;
  HRESULT GetTimeFormat(GUID* format) override;
  HRESULT IsUsingTimeFormat(const GUID* format) override;
  HRESULT SetTimeFormat(const GUID* format) override;
  HRESULT GetDuration(LONGLONG* duration) override;
  HRESULT GetStopPosition(LONGLONG* stop) override;
  HRESULT GetCurrentPosition(LONGLONG* current) override;
  HRESULT ConvertTimeFormat(LONGLONG* target, const GUID* targetFormat, LONGLONG source,
                            const GUID* sourceFormat) override;
  // Stops the graph, seeks every renderer and goes back to the state it was in.
  HRESULT SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) override;
  HRESULT GetPositions(LONGLONG* current, LONGLONG* stop) override;
  HRESULT GetAvailable(LONGLONG* earliest, LONGLONG* latest) override;
  HRESULT SetRate(double rate) override;
  HRESULT GetRate(double* rate) override;
  HRESULT GetPreroll(LONGLONG* preroll) override;

  // IMediaEvent, IMediaEventEx, IMediaEventSink.
  HRESULT GetEvent(LONG* code, LONG_PTR* param1, LONG_PTR* param2, LONG timeout) override;
  HRESULT FreeEventParams(LONG code, LONG_PTR param1, LONG_PTR param2) override;
  HRESULT SetNotifyWindow(OAHWND window, LONG message, LONG_PTR instanceData) override;
  HRESULT Notify(LONG code, LONG_PTR param1, LONG_PTR param2) override;

  // IVideoWindow: E_NOINTERFACE while no filter of the graph has a video window.
  HRESULT put_WindowStyle(LONG style) override;
  HRESULT put_Visible(LONG visible) override;
  HRESULT put_Left(LONG left) override;
  HRESULT put_Width(LONG width) override;
  HRESULT put_Top(LONG top) override;
  HRESULT put_Height(LONG height) override;
  HRESULT put_Owner(OAHWND owner) override;
  HRESULT put_MessageDrain(OAHWND drain) override;
  HRESULT put_FullScreenMode(LONG fullScreen) override;

  // For the filter enumerators: the filters and the version of the set they belong to.
  std::vector<TComPtr<IBaseFilter>> Filters(unsigned* version);
  unsigned FiltersVersion();

 private:
  IFilterGraph* Self() { return static_cast<IFilterGraph2*>(this); }

  // Membership and connections; the lock is held.
  HRESULT CheckPins(IPin* output, IPin* input) const;
  void DisconnectAll(IBaseFilter* filter);
  HRESULT ConnectThrough(IPin* output, IPin* input, const std::vector<SRegisteredFilter>& candidates, int depth);
  HRESULT TryIntermediate(IPin* output, IPin* input, IBaseFilter* intermediate,
                          const std::vector<SRegisteredFilter>& candidates, int depth);

  // States; the lock is held.
  HRESULT ChangeState(FILTER_STATE target, const REFERENCE_TIME* start);
  HRESULT PauseFilters();
  HRESULT RunFilters(const REFERENCE_TIME* start);
  HRESULT StopFilters();
  void PrepareStart();
  void ChooseDefaultClock();
  void DistributeClock();
  // The clock's filter left: the next start chooses again.
  void ForgetClock();
  REFERENCE_TIME StreamStart();

  CSeekingGroup Seeking();
  template <typename... Arguments, typename... Values>
  HRESULT ForwardVideo(HRESULT (IVideoWindow::*call)(Arguments...), Values... values);

  std::recursive_mutex mLock;
  CGraphFilters mFilters;
  CGraphEvents mEvents;
  FILTER_STATE mState = State_Stopped;
  TComPtr<IReferenceClock> mClock;
  TComPtr<IReferenceClock> mSystemClock;  // made for the first run that takes no renderer's clock
  bool mClockSetByCaller = false;
  REFERENCE_TIME mStart = 0;         // the reference time of stream time 0 while running
  REFERENCE_TIME mPausedAt = -1;     // the stream time reached when a run was paused; -1: none
  double mRate = 1.0;
};
