// The video window calls, forwarded to the graph's video renderer.
#include "CFilterGraph.h"

// The method pointer and the values are deduced as separate packs, so an argument's type need not
// match the parameter's exactly. The first filter, downstream first, that offers IVideoWindow
// receives the call, and its result is returned unchanged.
template <typename... Arguments, typename... Values>
HRESULT CFilterGraph::ForwardVideo(HRESULT (IVideoWindow::*call)(Arguments...), Values... values) {
  TComPtr<IVideoWindow> window;
  {
    // The lock covers only the search. The window pointer keeps its own reference, so the
    // renderer's call runs after this scope has released the lock and does not hold up other users
    // of the graph.
    const std::lock_guard<std::recursive_mutex> locked(mLock);
    for (const TComPtr<IBaseFilter>& filter : mFilters.DownstreamFirst())
      if ((window = QueryAs<IVideoWindow>(filter.Get(), IID_IVideoWindow))) break;
  }
  // No filter in the graph offered the interface, which is also the answer for an empty graph.
  if (!window) return E_NOINTERFACE;
  return (window.Get()->*call)(values...);
}

HRESULT CFilterGraph::put_WindowStyle(LONG style) { return ForwardVideo(&IVideoWindow::put_WindowStyle, style); }
HRESULT CFilterGraph::put_Visible(LONG visible) { return ForwardVideo(&IVideoWindow::put_Visible, visible); }
HRESULT CFilterGraph::put_Left(LONG left) { return ForwardVideo(&IVideoWindow::put_Left, left); }
HRESULT CFilterGraph::put_Width(LONG width) { return ForwardVideo(&IVideoWindow::put_Width, width); }
HRESULT CFilterGraph::put_Top(LONG top) { return ForwardVideo(&IVideoWindow::put_Top, top); }
HRESULT CFilterGraph::put_Height(LONG height) { return ForwardVideo(&IVideoWindow::put_Height, height); }
HRESULT CFilterGraph::put_Owner(OAHWND owner) { return ForwardVideo(&IVideoWindow::put_Owner, owner); }
HRESULT CFilterGraph::put_MessageDrain(OAHWND drain) { return ForwardVideo(&IVideoWindow::put_MessageDrain, drain); }
HRESULT CFilterGraph::put_FullScreenMode(LONG fullScreen) {
  return ForwardVideo(&IVideoWindow::put_FullScreenMode, fullScreen);
}
