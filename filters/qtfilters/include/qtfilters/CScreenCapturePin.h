#pragma once
// The screen capture source's one pin, "Video Pin": RGB pictures of the screen (or a rectangle, a
// window, the area round the cursor) taken by the embedded capture at the frame rate, stamped by
// a frame clock that starts with the first frame of a run and stops while the filter is paused.
// A late frame is not made up: the clock jumps to the frame of the moment and the sample says so.
//
// Threads: the worker paces and fills samples; the application thread sets, pauses, resumes and
// stops. The flags they share are atomic, and a frame that waits while paused wakes on the pause
// event or after 600 ms, whichever comes first.
#include <atomic>

#include "dshow/PropertyPages.h"
#include "filters/QtFilters.h"
#include "sourcebase/CSourcePin.h"
#include "winkit/CScreenCapture.h"

class CScreenCapturePin : public CSourcePin, public IScreenCaptureSettings, public ISpecifyPropertyPages {
 public:
  CScreenCapturePin(HRESULT* phr, CSource* filter);
  ~CScreenCapturePin() override;

  DECLARE_IUNKNOWN
  // The settings under both of their ids and the property pages; else the pin's.
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  CBitmapFeeder* GetFeeder() override { return &mCapture; }
  // The screen-capture preference list (RGB32 and RGB24, bottom-up and top-down) at the bitmap's
  // size, with the capture's size as the rectangles and the rate's frame time and bit rate.
  HRESULT GetMediaType(int position, CMediaType* type) override;

  // From the filter: a pause holds the frame clock (once a frame was taken), a run lets it go on;
  // a stop makes a waiting frame give up.
  void SetPaused(bool paused);
  void Abort();

  HRESULT SetCapture(LONG capture) override;
  HRESULT SetWindow(HWND window) override;
  HRESULT SetX(USHORT x) override;
  HRESULT SetY(USHORT y) override;
  HRESULT SetWidth(USHORT width) override;
  HRESULT SetHeight(USHORT height) override;
  HRESULT SetWantCursor(bool want) override;
  HRESULT GetCapture(LONG* capture) override;
  HRESULT GetX(USHORT* x) override;
  HRESULT GetY(USHORT* y) override;
  HRESULT GetWidth(USHORT* width) override;
  HRESULT GetHeight(USHORT* height) override;
  HRESULT GetWantCursor(bool* want) override;
  HRESULT SetBlockSize(USHORT size) override;
  HRESULT GetBlockSize(USHORT* size) override;
  HRESULT SetFrameRate(double rate) override;
  HRESULT GetFrameRate(double* rate) override;

  HRESULT GetPages(CAUUID* pages) override;

 protected:
  HRESULT OnThreadCreate() override;
  HRESULT OnThreadDestroy() override;
  HRESULT FillBuffer(IMediaSample* sample) override;

 private:
  // The number of the frame to take now, sleeping until its time when early.
  DWORD NextFrame();

  CScreenCapture mCapture;
  std::atomic<DWORD> mStartTick{0};
  std::atomic<bool> mPaused{false};
  std::atomic<bool> mAborting{false};
  std::atomic<DWORD> mPausedTotal{0};
  std::atomic<DWORD> mPauseStart{0};
  DWORD mLastFrame = 0;
  std::atomic<double> mFrameRate{25.0};
  HANDLE mPauseEvent;
};
