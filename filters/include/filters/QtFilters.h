#pragma once
// Class ids and settings interface of the qtfilters module (the QuickTime movie source and the
// screen capture source), shared by the module and the media runtime that creates its filters.
#include "com/Unknown.h"
#include "win32/Window.h"

// Answers IFileSourceFilter: Load opens the movie and makes "Video Pin" and "Audio Pin".
inline constexpr CLSID CLSID_QuickTimeSource = MakeGuid("{960F8E8B-8861-4C04-9085-49BECC635C99}");
inline constexpr CLSID CLSID_ScreenCaptureSource = MakeGuid("{282C96D3-8849-457E-881E-0749E50E5FFF}");

inline constexpr CLSID CLSID_ScreenCapturePage = MakeGuid("{24740944-DECB-4C03-A829-283B31CD00BD}");

inline constexpr IID IID_IScreenCaptureSettings = MakeGuid("{CB6E1796-698C-4643-B677-90F5765C953C}");
// The same settings, as the property page asks for them.
inline constexpr IID IID_IScreenCaptureProperties = MakeGuid("{259414AB-1750-4E35-866B-FFA38BDE516E}");

// The screen capture pin's settings. Setters answer S_OK; getters E_FAIL for a null pointer
// (GetFrameRate excepted, which takes none), else S_OK. The rectangle read back is the one in
// effect for the mode.
struct IScreenCaptureSettings : IUnknown {
  // An EScreenCapture value: 0 screen, 100 rectangle, 101 window, 102 around the cursor.
  virtual HRESULT SetCapture(LONG capture) = 0;
  // The window to capture; its size is read at once.
  virtual HRESULT SetWindow(HWND window) = 0;
  virtual HRESULT SetX(USHORT x) = 0;
  virtual HRESULT SetY(USHORT y) = 0;
  virtual HRESULT SetWidth(USHORT width) = 0;
  virtual HRESULT SetHeight(USHORT height) = 0;
  virtual HRESULT SetWantCursor(bool want) = 0;
  virtual HRESULT GetCapture(LONG* capture) = 0;
  virtual HRESULT GetX(USHORT* x) = 0;
  virtual HRESULT GetY(USHORT* y) = 0;
  virtual HRESULT GetWidth(USHORT* width) = 0;
  virtual HRESULT GetHeight(USHORT* height) = 0;
  virtual HRESULT GetWantCursor(bool* want) = 0;
  virtual HRESULT SetBlockSize(USHORT size) = 0;
  virtual HRESULT GetBlockSize(USHORT* size) = 0;
  // Frames per second the pin paces itself by.
  virtual HRESULT SetFrameRate(double rate) = 0;
  virtual HRESULT GetFrameRate(double* rate) = 0;
};
