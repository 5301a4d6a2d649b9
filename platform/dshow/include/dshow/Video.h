#pragma once
// The video window of a graph: the renderer's picture shown inside a window of the application.
#include "dshow/Types.h"

// Only the placement calls are declared: the graph forwards them to its video renderer.
struct IVideoWindow : IUnknown {
  virtual HRESULT put_WindowStyle(LONG style) = 0;
  // OATRUE or OAFALSE.
  virtual HRESULT put_Visible(LONG visible) = 0;
  // Position and size in the owner's client coordinates.
  virtual HRESULT put_Left(LONG left) = 0;
  virtual HRESULT put_Width(LONG width) = 0;
  virtual HRESULT put_Top(LONG top) = 0;
  virtual HRESULT put_Height(LONG height) = 0;
  // The parent window; null detaches the video from it.
  virtual HRESULT put_Owner(OAHWND owner) = 0;
  // The window that receives the video window's mouse and key messages.
  virtual HRESULT put_MessageDrain(OAHWND drain) = 0;
  virtual HRESULT put_FullScreenMode(LONG fullScreen) = 0;
};
inline constexpr IID IID_IVideoWindow = MakeGuid("{56A868B4-0AD4-11CE-B03A-0020AF0BA770}");

// The picture a video renderer shows.
struct IBasicVideo : IUnknown {
  // The newest picture as a packed DIB (BITMAPINFOHEADER, then the bottom-up RGB32 rows). A null
  // `image` asks for the size in *bufferSize; E_OUTOFMEMORY when *bufferSize is too small,
  // E_UNEXPECTED before any picture came.
  virtual HRESULT GetCurrentImage(LONG* bufferSize, LONG* image) = 0;
};
inline constexpr IID IID_IBasicVideo = MakeGuid("{56A868B5-0AD4-11CE-B03A-0020AF0BA770}");

