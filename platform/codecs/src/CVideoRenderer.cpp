/*
 * Turns rendered samples into an RGB32 copy and shows that copy in a child window. The
 * connection's type fixes the source layout and size; Keep converts a sample by them under the
 * frame lock and then asks for a repaint. Paint and GetCurrentImage read only the copy, so a
 * sample can go back to its allocator at once. The window exists while an owner is set; a style,
 * placement or visibility given earlier is stored and applied when the window is made.
 */
#include "CVideoRenderer.h"

#include <cstring>

#include "dshow/ClassIds.h"
#include "dshow/Errors.h"
#include "dshow/Formats.h"
#include "win32/Gdi.h"
#include "win32/Message.h"
#include "win32/Paint.h"

namespace {

constexpr char kWindowClass[] = "LustrexVideoWindow";

// Find's result is dereferenced unchecked, so the layout table must hold RGB32.
const SPixelLayout& Rgb32() { return *UPixelLayouts::Find(MEDIASUBTYPE_RGB32); }

// Both ranges include their ends: WM_LBUTTONDOWN (0x0201) and WM_CHAR (0x0102) match, WM_PAINT
// does not.
bool IsInput(UINT message) {
  return (message >= WM_MOUSEMOVE && message <= 0x020E) || (message >= WM_KEYDOWN && message <= 0x0109);
}

}  // namespace

CUnknown* CVideoRenderer::CreateInstance(LPUNKNOWN outer, HRESULT* phr, REFCLSID clsid) {
  auto* renderer = new (std::nothrow) CVideoRenderer(outer, phr, clsid);
  if (!renderer) *phr = E_OUTOFMEMORY;
  return renderer;
}

CVideoRenderer::CVideoRenderer(LPUNKNOWN outer, HRESULT* phr, REFCLSID clsid)
    : CBaseRenderer(clsid, "video renderer", outer, phr) {}

CVideoRenderer::~CVideoRenderer() {
  // The window's user data points at this object, so the window must not outlive it.
  if (mWindow) DestroyWindow(mWindow);
}

HRESULT CVideoRenderer::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IVideoWindow) return GetInterface(static_cast<IVideoWindow*>(this), object);
  if (iid == IID_IBasicVideo) return GetInterface(static_cast<IBasicVideo*>(this), object);
  return CBaseRenderer::NonDelegatingQueryInterface(iid, object);
}

HRESULT CVideoRenderer::CheckMediaType(const CMediaType* type) {
  // Read into locals, so that a type merely being proposed leaves the connected layout and size
  // alone.
  const SPixelLayout* layout = nullptr;
  LONG width = 0, height = 0;
  return UPixelLayouts::Read(*type, &layout, &width, &height) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CVideoRenderer::SetMediaType(const CMediaType* type) {
  return UPixelLayouts::Read(*type, &mLayout, &mWidth, &mHeight) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CVideoRenderer::DoRenderSample(IMediaSample* sample) { return Keep(sample); }

void CVideoRenderer::OnReceiveFirstSample(IMediaSample* sample) { Keep(sample); }

HRESULT CVideoRenderer::Keep(IMediaSample* sample) {
  // Null until SetMediaType has accepted a type.
  if (!mLayout) return VFW_E_NOT_CONNECTED;
  BYTE* data = nullptr;
  sample->GetPointer(&data);
  if (sample->GetActualDataLength() < static_cast<LONG>(UPixelLayouts::ImageSize(*mLayout, mWidth, mHeight)))
    return S_OK;  // a short picture is not shown
  // A negative height marks a top-down source; the kept picture is bottom-up either way, so only
  // the magnitude sizes it. At 320 by -240 the frame takes 320 * 240 * 4 = 307200 bytes.
  const LONG height = mHeight < 0 ? -mHeight : mHeight;
  const DWORD size = UPixelLayouts::ImageSize(Rgb32(), mWidth, height);
  {
    const std::lock_guard<std::mutex> locked(mFrameLock);
    // Resized before data() is taken for the converter, since growing can move the block.
    mFrame.resize(size);
    if (!mConverter.Convert(mLayout->format, UPixelLayouts::Planes(*mLayout, mWidth, mHeight, data), mWidth, height,
                            Rgb32().format, UPixelLayouts::Planes(Rgb32(), mWidth, height, mFrame.data()), mWidth,
                            height))
      return E_FAIL;
  }
  // Asked for after the lock is released, since Paint takes it; no background erase, as the
  // picture covers the whole client area.
  if (mWindow) InvalidateRect(mWindow, nullptr, FALSE);
  return S_OK;
}

HRESULT CVideoRenderer::GetCurrentImage(LONG* bufferSize, LONG* image) {
  if (!bufferSize) return E_POINTER;
  const std::lock_guard<std::mutex> locked(mFrameLock);
  if (mFrame.empty()) return E_UNEXPECTED;
  const LONG needed = static_cast<LONG>(sizeof(BITMAPINFOHEADER) + mFrame.size());
  // A null image asks for the size alone: 320 by 240 needs 40 + 307200 = 307240 bytes.
  if (!image) {
    *bufferSize = needed;
    return S_OK;
  }
  if (*bufferSize < needed) return E_OUTOFMEMORY;
  const LONG height = mHeight < 0 ? -mHeight : mHeight;
  // The positive height declares the rows bottom-up, as mFrame holds them.
  const BITMAPINFOHEADER header = {sizeof(BITMAPINFOHEADER), mWidth, height, 1, 32, BI_RGB,
                                   static_cast<DWORD>(mFrame.size()), 0, 0, 0, 0};
  memcpy(image, &header, sizeof header);
  memcpy(reinterpret_cast<BYTE*>(image) + sizeof header, mFrame.data(), mFrame.size());
  return S_OK;
}

LRESULT CVideoRenderer::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until put_Owner stores the pointer, so messages sent during creation take the default
  // path.
  auto* renderer = reinterpret_cast<CVideoRenderer*>(GetWindowLongPtr(window, GWLP_USERDATA));
  if (!renderer) return DefWindowProc(window, message, wParam, lParam);
  if (message == WM_PAINT) {
    renderer->Paint(window);
    return 0;
  }
  // Input goes to the application's window, as it asked.
  if (IsInput(message))
    if (const HWND drain = renderer->mDrain) return PostMessage(drain, message, wParam, lParam) ? 0 : 1;
  return DefWindowProc(window, message, wParam, lParam);
}

void CVideoRenderer::Paint(HWND window) {
  PAINTSTRUCT paint{};
  // BeginPaint and EndPaint run even when there is no frame: they validate the window, which would
  // otherwise be sent WM_PAINT over and over.
  HDC dc = BeginPaint(window, &paint);
  if (!dc) return;
  {
    // Held through the copy, so that the streaming thread cannot resize the frame under it.
    const std::lock_guard<std::mutex> locked(mFrameLock);
    const LONG height = mHeight < 0 ? -mHeight : mHeight;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), mWidth, height, 1, 32, BI_RGB, static_cast<DWORD>(mFrame.size()),
                      0, 0, 0, 0};
    void* bits = nullptr;
    HDC frameDc = mFrame.empty() ? nullptr : CreateCompatibleDC(dc);
    HBITMAP frame = frameDc ? CreateDIBSection(frameDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    if (frame) {
      std::memcpy(bits, mFrame.data(), mFrame.size());
      const HGDIOBJ saved = SelectObject(frameDc, frame);
      RECT client{};
      GetClientRect(window, &client);
      StretchBlt(dc, 0, 0, client.right, client.bottom, frameDc, 0, 0, mWidth, height, SRCCOPY);
      // The bitmap must leave the context before it can be deleted.
      SelectObject(frameDc, saved);
      DeleteObject(frame);
    }
    if (frameDc) DeleteDC(frameDc);
  }
  EndPaint(window, &paint);
}

void CVideoRenderer::Place() {
  if (!mWindow) return;
  MoveWindow(mWindow, mPlace.left, mPlace.top, mPlace.right, mPlace.bottom, TRUE);
  ShowWindow(mWindow, mVisible ? SW_SHOW : SW_HIDE);
}

HRESULT CVideoRenderer::put_Owner(OAHWND owner) {
  const CAutoLock lock(&m_InterfaceLock);
  // A new owner gets a new window: the old one goes first, and an owner of 0 leaves none.
  if (mWindow) DestroyWindow(mWindow);
  mWindow = nullptr;
  if (!owner) return S_OK;
  WNDCLASS windowClass{};
  if (!GetClassInfo(nullptr, kWindowClass, &windowClass)) {
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.lpszClassName = kWindowClass;
    RegisterClass(&windowClass);
  }
  mWindow = CreateWindowEx(0, kWindowClass, "", static_cast<DWORD>(mStyle) | WS_CHILD, mPlace.left, mPlace.top,
                           mPlace.right, mPlace.bottom, reinterpret_cast<HWND>(owner), nullptr, nullptr, nullptr);
  if (!mWindow) return E_FAIL;
  // Set before Place, whose move and show can already bring messages meant for this object.
  SetWindowLongPtr(mWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  Place();
  return S_OK;
}

HRESULT CVideoRenderer::put_WindowStyle(LONG style) {
  const CAutoLock lock(&m_InterfaceLock);
  mStyle = style;
  if (mWindow) SetWindowLongPtr(mWindow, GWL_STYLE, style | static_cast<LONG>(WS_CHILD));
  return S_OK;
}

HRESULT CVideoRenderer::put_Visible(LONG visible) {
  const CAutoLock lock(&m_InterfaceLock);
  // Only OATRUE (-1) shows the window; 1 hides it just as 0 does.
  mVisible = visible == OATRUE;
  Place();
  return S_OK;
}

HRESULT CVideoRenderer::SetPlace(LONG RECT::*field, LONG value) {
  const CAutoLock lock(&m_InterfaceLock);
  mPlace.*field = value;
  Place();
  return S_OK;
}

HRESULT CVideoRenderer::put_Left(LONG left) { return SetPlace(&RECT::left, left); }

HRESULT CVideoRenderer::put_Top(LONG top) { return SetPlace(&RECT::top, top); }

// The placement keeps the width and height in right and bottom.
HRESULT CVideoRenderer::put_Width(LONG width) { return width < 0 ? E_INVALIDARG : SetPlace(&RECT::right, width); }

HRESULT CVideoRenderer::put_Height(LONG height) { return height < 0 ? E_INVALIDARG : SetPlace(&RECT::bottom, height); }

HRESULT CVideoRenderer::put_MessageDrain(OAHWND drain) {
  const CAutoLock lock(&m_InterfaceLock);
  mDrain = reinterpret_cast<HWND>(drain);
  return S_OK;
}

// The video stays in its window: a full screen of its own is not offered.
HRESULT CVideoRenderer::put_FullScreenMode(LONG fullScreen) { return fullScreen == OATRUE ? E_NOTIMPL : S_OK; }
