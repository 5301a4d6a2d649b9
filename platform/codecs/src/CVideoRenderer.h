#pragma once
// The video renderer (and the default video renderer, the same filter): takes every uncompressed
// layout, presents each frame at its time on the clock and keeps the newest, converted to RGB32,
// for the video window and for IBasicVideo::GetCurrentImage. IVideoWindow places a child window
// of the owner it is given (through the window core, headless in the tests), which paints the
// newest frame stretched over its client area; mouse and key messages on it go to the message
// drain.
//
// Locks: those of CBaseRenderer; mFrameLock guards the newest frame (streaming thread, the
// window's paint and callers, short sections). The window calls come from the owner's thread
// (the filter lock); the window's procedure runs there too and reads the drain, which is atomic.
#include <atomic>
#include <mutex>
#include <vector>

#include "avlayer/CAvPictureConverter.h"
#include "dshow/Video.h"
#include "dshowbase/CBaseRenderer.h"
#include "win32/Window.h"

class CVideoRenderer final : public CBaseRenderer, public IVideoWindow, public IBasicVideo {
 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr, REFCLSID clsid);
  ~CVideoRenderer() override;

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT SetMediaType(const CMediaType* type) override;
  HRESULT DoRenderSample(IMediaSample* sample) override;
  // The picture that completes a pause is shown at once, as a still.
  void OnReceiveFirstSample(IMediaSample* sample) override;

  HRESULT put_WindowStyle(LONG style) override;
  HRESULT put_Visible(LONG visible) override;
  HRESULT put_Left(LONG left) override;
  HRESULT put_Width(LONG width) override;
  HRESULT put_Top(LONG top) override;
  HRESULT put_Height(LONG height) override;
  HRESULT put_Owner(OAHWND owner) override;
  HRESULT put_MessageDrain(OAHWND drain) override;
  HRESULT put_FullScreenMode(LONG fullScreen) override;

  HRESULT GetCurrentImage(LONG* bufferSize, LONG* image) override;

 private:
  CVideoRenderer(LPUNKNOWN outer, HRESULT* phr, REFCLSID clsid);
  // Keeps the sample's picture as the newest frame and asks the window to paint.
  HRESULT Keep(IMediaSample* sample);
  // Moves and shows the window as the placement says; filter lock held.
  void Place();
  // One field of the placement, then Place.
  HRESULT SetPlace(LONG RECT::*field, LONG value);
  // The window's procedure; the window holds its renderer.
  static LRESULT WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Draws the newest frame over the window's client area (nothing before the first frame).
  void Paint(HWND window);

  const SPixelLayout* mLayout = nullptr;  // of the connection
  LONG mWidth = 0, mHeight = 0;
  CAvPictureConverter mConverter;  // streaming thread
  std::mutex mFrameLock;
  std::vector<BYTE> mFrame;  // mFrameLock: the newest picture, RGB32 bottom-up
  HWND mWindow = nullptr;
  std::atomic<HWND> mDrain{nullptr};
  RECT mPlace{0, 0, 0, 0};  // left, top, width, height
  LONG mStyle = WS_CHILD;
  bool mVisible = true;
};
