/*
 * Feeds a slide list to a graph as video samples. The settings calls go into the embedded feeder,
 * and GetMediaType builds the offered types from the feeder's colour and size, so the setters of
 * those three take the same media type lock. On the worker, FillBuffer steps the picture index,
 * has the feeder draw that picture and hands the frame with its time span to Deliver. The worker
 * leaves the index of a failed picture for the application thread to read, hence the atomic.
 */
#include "picturefilter/CStillPicturesPin.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "dshow/Errors.h"
#include "dshow/Formats.h"
#include "dshow/MediaTypes.h"
#include "mediatypes/UDirectShowUtils.h"
#include "win32/CodePage.h"

namespace {

// REFERENCE_TIME counts units of 100 nanoseconds, ten million to the second.
constexpr double kMediaUnits = 10000000.0;

// Seconds as media time, truncated toward zero.
REFERENCE_TIME MediaTime(double seconds) { return static_cast<REFERENCE_TIME>(seconds * kMediaUnits); }

}  // namespace

CStillPicturesPin::CStillPicturesPin(HRESULT* phr, CSource* filter)
    : CSourcePin("Still Pictures Pin", phr, filter, u"Video Pin") {
  // The pin keeps no size of its own: the setters store it in the feeder, so types can be offered
  // before the application sets anything.
  SetWidth(640);
  SetHeight(480);
}

HRESULT CStillPicturesPin::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IStillPictures) return GetInterface(static_cast<IStillPictures*>(this), object);
  return CSourcePin::NonDelegatingQueryInterface(iid, object);
}

HRESULT CStillPicturesPin::GetMediaType(int position, CMediaType* type) {
  if (position < 0) return E_INVALIDARG;
  if (!type) return E_POINTER;
  const CAutoLock lock(pMediaTypeLock());
  type->SetType(&MEDIATYPE_Video);
  type->SetTemporalCompression(FALSE);
  // False means the position lies past the last layout, and the status returned then ends the type
  // enumeration.
  if (!UDirectShowUtils::ModifyScreenCaptureColorType(position, type, mFeeder.GetColor(), mFeeder.GetBitmapWidth(),
                                                      mFeeder.GetBitmapHeight()))
    return VFW_S_NO_MORE_ITEMS;
  if (*type->FormatType() == FORMAT_VideoInfo && type->FormatLength() >= sizeof(VIDEOINFOHEADER)) {
    auto* info = reinterpret_cast<VIDEOINFOHEADER*>(type->Format());
    // Bits per second: a 640 x 480 RGB32 frame has 1,228,800 bytes, times 10 frames and 8 bits
    // gives 98,304,000. The frame time below comes to 1,000,000 units, a tenth of a second.
    info->dwBitRate = static_cast<DWORD>(static_cast<double>(info->bmiHeader.biSizeImage) * kFrameRate * 8);
    info->AvgTimePerFrame = static_cast<REFERENCE_TIME>(kMediaUnits / kFrameRate);
  }
  return S_OK;
}

HRESULT CStillPicturesPin::OnThreadCreate() {
  // One before the first picture, since FillBuffer increments the index before it draws.
  mPictureIndex = -1;
  mFailedIndex = -1;
  return S_OK;
}

HRESULT CStillPicturesPin::OnThreadDestroy() {
  // The failed index is left alone here, so GetFailedFile can still name the picture after the
  // stop; the next thread start clears it.
  mPictureIndex = -1;
  return S_OK;
}

HRESULT CStillPicturesPin::FillBuffer(IMediaSample* sample) {
  AM_MEDIA_TYPE* changed = nullptr;
  // S_OK means that the sample carries a new type, which is then ours to free. It is applied
  // before drawing, so that this very frame already has the new layout.
  if (sample->GetMediaType(&changed) == S_OK && changed) {
    const CAutoLock lock(pMediaTypeLock());
    SetupFeeder(changed);
    DeleteMediaType(changed);
  }
  ++mPictureIndex;
  BYTE* data = nullptr;
  if (FAILED(sample->GetPointer(&data)) || !data) return S_FALSE;
  double start = 0, end = 0;
  if (!mFeeder.Render(mPictureIndex, start, end)) {
    // Render fails both past the end of the list and at a bad picture; only the latter still has a
    // list entry. With three pictures, index 3 finds no file and the failed index stays -1.
    if (mFeeder.GetFile(mPictureIndex)) mFailedIndex = mPictureIndex;
    return S_FALSE;
  }
  Deliver(sample, data, start, end);
  return S_OK;
}

void CStillPicturesPin::Deliver(IMediaSample* sample, BYTE* data, double start, double end) {
  // The frame may be larger than the sample's buffer, so the smaller size limits the copy.
  const LONG size = std::min(static_cast<LONG>(mFeeder.GetBufferSize()), sample->GetSize());
  std::memcpy(data, mFeeder.GetBuffer(), static_cast<size_t>(std::max<LONG>(size, 0)));
  sample->SetActualDataLength(size);
  sample->SetDiscontinuity(FALSE);
  sample->SetSyncPoint(TRUE);
  // A picture shown from 2.0 to 5.0 seconds is stamped 20,000,000 to 50,000,000.
  REFERENCE_TIME startTime = MediaTime(start), endTime = MediaTime(end);
  sample->SetTime(&startTime, &endTime);
}

HRESULT CStillPicturesPin::Reset() {
  mFeeder.Reset();
  return S_OK;
}

HRESULT CStillPicturesPin::AddFile(LPCOLESTR path, double duration, double aspectRatio) {
  // The converted string is a temporary that lives until this statement ends, so the pointer is
  // good only during the call.
  mFeeder.AddFile(path ? WideToUtf8(path).c_str() : "", duration, aspectRatio);
  return S_OK;
}

HRESULT CStillPicturesPin::SetColor(EColorFormat color) {
  const CAutoLock lock(pMediaTypeLock());
  mFeeder.SetColor(color);
  return S_OK;
}

HRESULT CStillPicturesPin::SetWidth(USHORT width) {
  const CAutoLock lock(pMediaTypeLock());
  mFeeder.SetBitmapWidth(width);
  return S_OK;
}

HRESULT CStillPicturesPin::SetHeight(USHORT height) {
  const CAutoLock lock(pMediaTypeLock());
  mFeeder.SetBitmapHeight(height);
  return S_OK;
}

HRESULT CStillPicturesPin::SetAspectRatio(double aspectRatio) {
  // No media type lock here: the offered types are built from colour, width and height, not from
  // this ratio.
  mFeeder.SetAspectRatio(aspectRatio);
  return S_OK;
}

HRESULT CStillPicturesPin::GetFileCount(int* count) {
  if (!count) return E_POINTER;
  *count = mFeeder.GetFileCount();
  return S_OK;
}

HRESULT CStillPicturesPin::GetFile(int index, LPOLESTR path, int pathSize, double* duration, double* aspectRatio) {
  const SSlideFile* slide = mFeeder.GetFile(index);
  if (!slide) return E_FAIL;
  if (!path || !duration || !aspectRatio) return E_POINTER;
  const std::u16string wide = Utf8ToWide(slide->path.c_str());
  // The size counts the terminator too: a path of 22 characters needs room for 23. Nothing has
  // been written to the caller's buffers when this fails.
  if (pathSize <= 0 || wide.size() >= static_cast<size_t>(pathSize)) return E_NOT_SUFFICIENT_BUFFER;
  std::copy(wide.begin(), wide.end(), path);
  path[wide.size()] = 0;
  *duration = slide->duration;
  *aspectRatio = slide->aspectRatio;
  return S_OK;
}

HRESULT CStillPicturesPin::GetColor(EColorFormat* color) {
  if (!color) return E_POINTER;
  *color = mFeeder.GetColor();
  return S_OK;
}

HRESULT CStillPicturesPin::GetWidth(USHORT* width) {
  if (!width) return E_POINTER;
  *width = mFeeder.GetBitmapWidth();
  return S_OK;
}

HRESULT CStillPicturesPin::GetHeight(USHORT* height) {
  if (!height) return E_POINTER;
  *height = mFeeder.GetBitmapHeight();
  return S_OK;
}

HRESULT CStillPicturesPin::GetAspectRatio(double* aspectRatio) {
  if (!aspectRatio) return E_POINTER;
  *aspectRatio = mFeeder.GetAspectRatio();
  return S_OK;
}

HRESULT CStillPicturesPin::GetFailedFile(int* index) {
  if (!index) return E_POINTER;
  *index = mFailedIndex;
  // Judges the value just copied instead of reading the atomic again, so the status and the index
  // agree even while the worker runs.
  return *index >= 0 ? S_OK : S_FALSE;
}
