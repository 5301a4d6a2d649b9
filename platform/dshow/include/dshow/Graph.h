#pragma once
// The filter graph manager: filters join it, it connects their pins and runs them together.
#include "dshow/Filters.h"
#include "dshow/Types.h"

inline constexpr CLSID CLSID_FilterGraph = MakeGuid("{E436EBB3-524F-11CE-9F53-0020AF0BA770}");

struct IFilterGraph : IUnknown {
  // The graph holds a reference to each filter; a name already in use is made unique
  // (VFW_S_DUPLICATE_NAME).
  virtual HRESULT AddFilter(IBaseFilter* filter, LPCWSTR name) = 0;
  virtual HRESULT RemoveFilter(IBaseFilter* filter) = 0;
  // Connects the two pins with exactly this type (any type both accept when null), with no
  // filter in between.
  virtual HRESULT ConnectDirect(IPin* output, IPin* input, const AM_MEDIA_TYPE* type) = 0;
  // Breaks and remakes the pin's connection with the types the two pins agree on now.
  virtual HRESULT Reconnect(IPin* pin) = 0;
  // Breaks the given side of a connection only.
  virtual HRESULT Disconnect(IPin* pin) = 0;
};
inline constexpr IID IID_IFilterGraph = MakeGuid("{56A8689F-0AD4-11CE-B03A-0020AF0BA770}");

struct IGraphBuilder : IFilterGraph {
  // Adds the async file reader for the file under the name and answers it with one reference.
  virtual HRESULT AddSourceFilter(LPCWSTR fileName, LPCWSTR filterName, IBaseFilter** filter) = 0;
};
inline constexpr IID IID_IGraphBuilder = MakeGuid("{56A868A9-0AD4-11CE-B03A-0020AF0BA770}");

struct IFilterGraph2 : IGraphBuilder {
  // Reconnect with the given type (any agreed type when null).
  virtual HRESULT ReconnectEx(IPin* pin, const AM_MEDIA_TYPE* type) = 0;
};
inline constexpr IID IID_IFilterGraph2 = MakeGuid("{36B73882-C2C8-11CF-8B46-00805F6CEF60}");

// FILTER_STATE as a 32-bit value.
using OAFilterState = LONG;

// Running the whole graph.
struct IMediaControl : IUnknown {
  virtual HRESULT Run() = 0;
  virtual HRESULT Pause() = 0;
  virtual HRESULT Stop() = 0;
  // VFW_S_STATE_INTERMEDIATE while a change is still under way after `timeout` milliseconds.
  virtual HRESULT GetState(LONG timeout, OAFilterState* state) = 0;
};
inline constexpr IID IID_IMediaControl = MakeGuid("{56A868B1-0AD4-11CE-B03A-0020AF0BA770}");
