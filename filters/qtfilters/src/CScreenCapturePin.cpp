/*
 * Fills media samples with captures of the screen, paced by the system tick count. FillBuffer asks
 * NextFrame for a frame number, waits out a pause, copies the capture and derives the sample's
 * times from that number, so a late frame skips numbers instead of shifting the clock. SetPaused
 * and Abort are called from outside the streaming loop and reach it through flags and an event.
 * The property setters and getters mostly pass straight to mCapture, from which GetMediaType also
 * takes its sizes.
 */
#include "qtfilters/CScreenCapturePin.h"

#include <algorithm>
#include <cstring>

#include "com/Runtime.h"
#include "dshow/Errors.h"
#include "dshow/Formats.h"
#include "mediatypes/UDirectShowUtils.h"
#include "win32/Sync.h"
#include "win32/Time.h"

namespace {

// The longest a paused FillBuffer sleeps before it looks at the pause and abort flags again, even
// without a signal.
constexpr DWORD kPauseWaitMilliseconds = 600;

// Common tail of the getters: a null target answers E_FAIL and nothing is written. Naming T in the
// call converts the value to the exact type of the interface's parameter.
template <typename T>
HRESULT Give(T value, T* out) {
  if (!out) return E_FAIL;
  *out = value;
  return S_OK;
}

}  // namespace

CScreenCapturePin::CScreenCapturePin(HRESULT* phr, CSource* filter)
    : CSourcePin("screen capture pin", phr, filter, u"Video Pin"),
      mPauseEvent(CreateEvent(nullptr, FALSE, FALSE, nullptr)) {}  // each pin its own: a resume wakes this pin only

CScreenCapturePin::~CScreenCapturePin() { CloseHandle(mPauseEvent); }

// Both capture interface ids lead to the same interface pointer, so a caller may ask for the
// settings by either one.
HRESULT CScreenCapturePin::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IScreenCaptureSettings || iid == IID_IScreenCaptureProperties)
    return GetInterface(static_cast<IScreenCaptureSettings*>(this), object);
  if (iid == IID_ISpecifyPropertyPages) return GetInterface(static_cast<ISpecifyPropertyPages*>(this), object);
  return CSourcePin::NonDelegatingQueryInterface(iid, object);
}

HRESULT CScreenCapturePin::GetMediaType(int position, CMediaType* type) {
  if (position < 0) return E_INVALIDARG;
  type->SetType(&MEDIATYPE_Video);
  type->SetTemporalCompression(FALSE);
  if (!UDirectShowUtils::ModifyScreenCaptureColorType(position, type, mCapture.GetColor(), mCapture.GetBitmapWidth(),
                                                      mCapture.GetBitmapHeight()))
    return VFW_S_NO_MORE_ITEMS;
  // The format block is touched only when it is known to be a VIDEOINFOHEADER of full size.
  if (type->formattype == FORMAT_VideoInfo && type->pbFormat && type->cbFormat >= sizeof(VIDEOINFOHEADER)) {
    auto* info = reinterpret_cast<VIDEOINFOHEADER*>(type->pbFormat);
    const double rate = mFrameRate;
    info->rcSource = {0, 0, mCapture.GetWidth(), mCapture.GetHeight()};
    info->rcTarget = info->rcSource;
    // Bytes per image times rate times 8: 320 x 240 at 32 bits is 307200 bytes, which at 25 frames
    // a second makes 61440000 bits.
    info->dwBitRate = static_cast<DWORD>(static_cast<uint64_t>(info->bmiHeader.biSizeImage * rate * 8));
    info->AvgTimePerFrame = static_cast<REFERENCE_TIME>(kUnitsPerSecond / rate);
  }
  return S_OK;
}

// Does nothing before the first frame, when mStartTick is still 0, so the pause a graph goes
// through on its way to running does not hold the pin back.
void CScreenCapturePin::SetPaused(bool paused) {
  if (paused == mPaused || mStartTick == 0) return;
  if (paused) {
    mPauseStart = GetTickCount();
    mPaused = true;
    return;
  }
  // Pauses add up: one from tick 5000 to tick 8000 adds 3000, which NextFrame takes off the
  // elapsed time. The unsigned difference also holds when the tick count wraps.
  mPausedTotal = mPausedTotal + (GetTickCount() - mPauseStart);
  mPaused = false;
  SetEvent(mPauseEvent);
}

// The flag is set before the event, so a FillBuffer woken from a pause already finds it and
// returns E_FAIL. OnThreadCreate clears it for the next run.
void CScreenCapturePin::Abort() {
  mAborting = true;
  SetEvent(mPauseEvent);
}

HRESULT CScreenCapturePin::OnThreadCreate() {
  mPaused = false;
  mAborting = false;
  mPausedTotal = 0;
  mPauseStart = 0;
  return S_OK;
}

HRESULT CScreenCapturePin::OnThreadDestroy() {
  mCapture.ResetBuffer();
  // Back to "no frame yet", so the next run counts from frame 1 and takes a new start time.
  mStartTick = 0;
  return S_OK;
}

// Picks the number of the next frame, counted from 1, and sleeps if it is not due yet. At 25 a
// second with frame 3 sent, frame 4 is due at 120 ms: at 100 ms it sleeps 20 and returns 4, while
// at 210 ms it returns 1 + 5 = 6 and frames 4 and 5 are skipped.
DWORD CScreenCapturePin::NextFrame() {
  const DWORD now = GetTickCount();
  const double rate = mFrameRate;
  if (mStartTick == 0) {
    mLastFrame = 0;
    // 0 stands for "no frame yet"; a tick count of 0 is taken as 1.
    mStartTick = now ? now : 1;
    return 1;
  }
  const auto due = static_cast<DWORD>(mLastFrame * 1000 / rate);
  // Time spent paused does not count, or a resume would look like a long run of missed frames.
  const DWORD elapsed = now - mPausedTotal - mStartTick;
  if (elapsed < due) {
    Sleep(due - elapsed);
    return mLastFrame + 1;
  }
  return 1 + static_cast<DWORD>(elapsed * rate * 0.001);
}

HRESULT CScreenCapturePin::FillBuffer(IMediaSample* sample) {
  AM_MEDIA_TYPE* changed = nullptr;
  // S_OK means the sample carries a changed type, which the pin takes over before it writes any
  // pixels. The structure belongs to this method, which has to free it.
  if (sample->GetMediaType(&changed) == S_OK && changed) {
    CMediaType type(*changed);
    SetMediaType(&type);
    DeleteMediaType(changed);
  }
  BYTE* buffer = nullptr;
  if (FAILED(sample->GetPointer(&buffer)) || !buffer) return E_FAIL;
  // Numbered before the pause loop, so a frame caught by a pause keeps its place in time when it
  // goes out after the resume.
  const DWORD frame = NextFrame();
  while (mPaused) {
    if (mAborting) return E_FAIL;
    WaitForSingleObject(mPauseEvent, kPauseWaitMilliseconds);
  }
  if (mAborting) return E_FAIL;
  // A capture that takes nothing (a minimised window) leaves the sample as it was.
  if (mCapture.Capture())
    std::memcpy(buffer, mCapture.GetBuffer(), std::min<std::size_t>(mCapture.GetBufferSize(), sample->GetSize()));
  const double rate = mFrameRate;
  // Frame n lasts from (n - 1) / rate to n / rate; at 25 a second frame 6 runs from 2000000 to
  // 2400000 in units of 100 ns.
  REFERENCE_TIME start = static_cast<REFERENCE_TIME>((frame - 1) * kUnitsPerSecond / rate);
  REFERENCE_TIME stop = static_cast<REFERENCE_TIME>(frame * kUnitsPerSecond / rate);
  sample->SetTime(&start, &stop);
  // A jump in the numbers tells downstream that frames were skipped. The test needs the previous
  // number, so mLastFrame is updated after it.
  sample->SetDiscontinuity(frame != mLastFrame + 1 ? TRUE : FALSE);
  mLastFrame = frame;
  return S_OK;
}

HRESULT CScreenCapturePin::SetCapture(LONG capture) {
  mCapture.SetCapture(static_cast<EScreenCapture>(capture));
  return S_OK;
}
HRESULT CScreenCapturePin::SetWindow(HWND window) {
  mCapture.SetWindow(window);
  return S_OK;
}
HRESULT CScreenCapturePin::SetX(USHORT x) {
  mCapture.SetX(x);
  return S_OK;
}
HRESULT CScreenCapturePin::SetY(USHORT y) {
  mCapture.SetY(y);
  return S_OK;
}
HRESULT CScreenCapturePin::SetWidth(USHORT width) {
  mCapture.SetWidth(width);
  return S_OK;
}
HRESULT CScreenCapturePin::SetHeight(USHORT height) {
  mCapture.SetHeight(height);
  return S_OK;
}
HRESULT CScreenCapturePin::SetWantCursor(bool want) {
  mCapture.SetWantCursor(want);
  return S_OK;
}
HRESULT CScreenCapturePin::GetCapture(LONG* capture) { return Give<LONG>(mCapture.GetCapture(), capture); }
HRESULT CScreenCapturePin::GetX(USHORT* x) { return Give<USHORT>(mCapture.GetX(), x); }
HRESULT CScreenCapturePin::GetY(USHORT* y) { return Give<USHORT>(mCapture.GetY(), y); }
HRESULT CScreenCapturePin::GetWidth(USHORT* width) { return Give<USHORT>(mCapture.GetWidth(), width); }
HRESULT CScreenCapturePin::GetHeight(USHORT* height) { return Give<USHORT>(mCapture.GetHeight(), height); }
HRESULT CScreenCapturePin::GetWantCursor(bool* want) { return Give(mCapture.GetWantCursor(), want); }
HRESULT CScreenCapturePin::SetBlockSize(USHORT size) {
  mCapture.SetBlockSize(size);
  return S_OK;
}
HRESULT CScreenCapturePin::GetBlockSize(USHORT* size) { return Give<USHORT>(mCapture.GetBlockSize(), size); }
HRESULT CScreenCapturePin::SetFrameRate(double rate) {
  // A rate that paces nothing would divide by zero: it is kept as it was.
  if (rate > 0) mFrameRate = rate;
  return S_OK;
}
HRESULT CScreenCapturePin::GetFrameRate(double* rate) {
  if (rate) *rate = mFrameRate;
  return S_OK;
}

HRESULT CScreenCapturePin::GetPages(CAUUID* pages) {
  if (!pages) return E_POINTER;
  pages->cElems = 1;
  // The caller frees this array with CoTaskMemFree, as COM asks, so it must come from the matching
  // allocator.
  pages->pElems = static_cast<GUID*>(CoTaskMemAlloc(sizeof(GUID)));
  if (!pages->pElems) {
    // A failed call must not leave a count that promises an element.
    pages->cElems = 0;
    return E_OUTOFMEMORY;
  }
  pages->pElems[0] = CLSID_ScreenCapturePage;
  return S_OK;
}
