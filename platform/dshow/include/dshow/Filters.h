#pragma once
// Filters: the state machine every filter shares, its pins, and the interfaces of file sources,
// file sinks and quality messages.
#include "com/Unknown.h"
#include "dshow/Clock.h"
#include "dshow/Pins.h"

struct IFilterGraph;

enum FILTER_STATE { State_Stopped = 0, State_Paused = 1, State_Running = 2 };

constexpr int MAX_FILTER_NAME = 128;

// pGraph carries one reference that the caller releases (null outside a graph).
struct FILTER_INFO {
  WCHAR achName[MAX_FILTER_NAME];
  IFilterGraph* pGraph;
};

struct IMediaFilter : IPersist {
  virtual HRESULT Stop() = 0;
  virtual HRESULT Pause() = 0;
  // `start` is the reference time at which stream time 0 is due.
  virtual HRESULT Run(REFERENCE_TIME start) = 0;
  // VFW_S_STATE_INTERMEDIATE while a change is under way, after `timeout` milliseconds.
  virtual HRESULT GetState(DWORD timeout, FILTER_STATE* state) = 0;
  // A null clock runs the filter as fast as it can go.
  virtual HRESULT SetSyncSource(IReferenceClock* clock) = 0;
};
inline constexpr IID IID_IMediaFilter = MakeGuid("{56A86899-0AD4-11CE-B03A-0020AF0BA770}");

struct IBaseFilter : IMediaFilter {
  virtual HRESULT EnumPins(IEnumPins** pins) = 0;
  // The pin whose QueryId is `id`; VFW_E_NOT_FOUND when none is.
  virtual HRESULT FindPin(LPCWSTR id, IPin** pin) = 0;
  virtual HRESULT QueryFilterInfo(FILTER_INFO* info) = 0;
  // The graph tells the filter when it joins (graph and name) and leaves (both null); the filter
  // keeps the graph without a reference.
  virtual HRESULT JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) = 0;
};
inline constexpr IID IID_IBaseFilter = MakeGuid("{56A86895-0AD4-11CE-B03A-0020AF0BA770}");

// Quality messages go upstream: a renderer that falls behind (Famine) or is flooded.
enum QualityMessageType { Famine = 0, Flood = 1 };
struct Quality {
  QualityMessageType Type;
  LONG Proportion;  // in 1/1000 of the rate the sender can take
  REFERENCE_TIME Late;
  REFERENCE_TIME TimeStamp;
};

struct IQualityControl : IUnknown {
  virtual HRESULT Notify(IBaseFilter* sender, Quality quality) = 0;
};
inline constexpr IID IID_IQualityControl = MakeGuid("{56A868A5-0AD4-11CE-B03A-0020AF0BA770}");

// Sources that read a named file; the type is a hint and may be null.
struct IFileSourceFilter : IUnknown {
  virtual HRESULT Load(LPCOLESTR fileName, const AM_MEDIA_TYPE* type) = 0;
  // A CoTaskMemAlloc name; the type, when given, is filled with the source's stream type.
  virtual HRESULT GetCurFile(LPOLESTR* fileName, AM_MEDIA_TYPE* type) = 0;
};
inline constexpr IID IID_IFileSourceFilter = MakeGuid("{56A868A6-0AD4-11CE-B03A-0020AF0BA770}");

// Writers that write a named file.
struct IFileSinkFilter : IUnknown {
  virtual HRESULT SetFileName(LPCOLESTR fileName, const AM_MEDIA_TYPE* type) = 0;
};
inline constexpr IID IID_IFileSinkFilter = MakeGuid("{A2104830-7C70-11CF-8BCE-00AA00A3F1A6}");
