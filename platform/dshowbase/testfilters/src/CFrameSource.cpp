/*
 * Produces numbered video frames with times in step with their numbers. The setters of
 * CFrameSource store their values in the stream's atomics; GetMediaType and DecideBufferSize read
 * them for the connection, and FillBuffer reads them for each frame on the streaming thread. Each
 * new thread starts at mStartFrame, which SetPositions derives from a time. Size and format belong
 * before the connection, because the type and the buffers are settled there.
 */
#include "CFrameSource.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "UCreated.h"
#include "dshow/Errors.h"
#include "dshow/Formats.h"
#include "win32/FourCC.h"

namespace {

constexpr LONG kBuffers = 4;
// Wide enough for frames past 8,192 pixels.
constexpr LONG kMaxSide = 16384;

}  // namespace

CFrameStream::CFrameStream(HRESULT* phr, CFrameSource* filter) : CSourceStream("frame stream", phr, filter, u"Output") {}

HRESULT CFrameStream::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IMediaSeeking) return GetInterface(static_cast<IMediaSeeking*>(this), object);
  return CSourceStream::NonDelegatingQueryInterface(iid, object);
}

HRESULT CFrameStream::GetMediaType(CMediaType* type) {
  type->SetType(&MEDIATYPE_Video);
  type->SetSubtype(&MEDIASUBTYPE_YUY2);
  type->SetSampleSize(static_cast<ULONG>(mSampleSize.load()));
  if (mWidth == 0) return S_OK;
  VIDEOINFOHEADER* info = reinterpret_cast<VIDEOINFOHEADER*>(type->AllocFormatBuffer(sizeof(VIDEOINFOHEADER)));
  if (!info) return E_OUTOFMEMORY;
  type->SetFormatType(&FORMAT_VideoInfo);
  // The time as the caller gave it: a 0 stays 0 in the type, while the samples are spaced by
  // mFrameTime.
  info->AvgTimePerFrame = mTypeFrameTime;
  info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info->bmiHeader.biWidth = mWidth;
  info->bmiHeader.biHeight = mHeight;
  info->bmiHeader.biPlanes = 1;
  info->bmiHeader.biBitCount = 16;
  info->bmiHeader.biCompression = FourCC("YUY2");
  info->bmiHeader.biSizeImage = static_cast<DWORD>(mSampleSize.load());
  return S_OK;
}

HRESULT CFrameStream::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) {
  properties->cBuffers = std::max(properties->cBuffers, kBuffers);
  // Only raises what was asked: with 64-byte samples a request for 0 becomes 64, and one for 100
  // stays 100.
  properties->cbBuffer = std::max(properties->cbBuffer, mSampleSize.load());
  ALLOCATOR_PROPERTIES actual{};
  if (const HRESULT hr = allocator->SetProperties(properties, &actual); FAILED(hr)) return hr;
  // SetProperties can succeed and still grant less than was asked, so the granted values decide.
  return actual.cBuffers >= properties->cBuffers && actual.cbBuffer >= properties->cbBuffer ? S_OK : E_FAIL;
}

HRESULT CFrameStream::OnThreadCreate() {
  // A restart without a seek begins at the last sought frame again, not where the stream stopped.
  mNextFrame = mStartFrame.load();
  return S_OK;
}

HRESULT CFrameStream::FillBuffer(IMediaSample* sample) {
  const LONG frame = mNextFrame;
  // Tested before the end, so with 100 frames a failure set for frame 100 comes in place of the
  // normal end.
  if (frame == mFailingFrame) return mFailure;
  if (frame >= mFrames) return S_FALSE;
  BYTE* data = nullptr;
  sample->GetPointer(&data);
  // The buffer may be smaller than a size set after the connection, so the data is cut to what it
  // holds.
  const LONG size = std::min(mSampleSize.load(), sample->GetSize());
  std::memset(data, 0, static_cast<std::size_t>(size));
  std::memcpy(data, &frame, sizeof frame);
  sample->SetActualDataLength(size);
  // Times count from the start frame: at 400,000 units a frame and a start at frame 30, frame 32
  // runs from 800,000 to 1,200,000.
  REFERENCE_TIME start = (frame - mStartFrame) * mFrameTime, stop = start + mFrameTime;
  sample->SetTime(&start, &stop);
  sample->SetSyncPoint(TRUE);
  sample->SetDiscontinuity(frame == mStartFrame);
  mNextFrame = frame + 1;
  return S_OK;
}

HRESULT CFrameStream::GetCapabilities(DWORD* capabilities) {
  if (!capabilities) return E_POINTER;
  *capabilities = AM_SEEKING_CanSeekAbsolute | AM_SEEKING_CanSeekForwards | AM_SEEKING_CanSeekBackwards |
                  AM_SEEKING_CanGetCurrentPos | AM_SEEKING_CanGetStopPos | AM_SEEKING_CanGetDuration;
  return S_OK;
}

HRESULT CFrameStream::CheckCapabilities(DWORD* capabilities) {
  DWORD own = 0;
  GetCapabilities(&own);
  const DWORD asked = *capabilities;
  *capabilities &= own;
  // S_FALSE as soon as one asked bit is missing; the bits that are supported stay set for the
  // caller.
  return *capabilities == asked ? S_OK : S_FALSE;
}

HRESULT CFrameStream::IsFormatSupported(const GUID* format) {
  return *format == TIME_FORMAT_MEDIA_TIME ? S_OK : S_FALSE;
}

HRESULT CFrameStream::QueryPreferredFormat(GUID* format) { return GetTimeFormat(format); }

HRESULT CFrameStream::GetTimeFormat(GUID* format) {
  *format = TIME_FORMAT_MEDIA_TIME;
  return S_OK;
}

HRESULT CFrameStream::IsUsingTimeFormat(const GUID* format) { return IsFormatSupported(format); }

HRESULT CFrameStream::SetTimeFormat(const GUID* format) {
  return *format == TIME_FORMAT_MEDIA_TIME ? S_OK : E_INVALIDARG;
}

HRESULT CFrameStream::GetDuration(LONGLONG* duration) {
  *duration = mFrames * mFrameTime;
  return S_OK;
}

HRESULT CFrameStream::GetStopPosition(LONGLONG* stop) { return GetDuration(stop); }

HRESULT CFrameStream::GetCurrentPosition(LONGLONG* current) {
  *current = mNextFrame * mFrameTime;
  return S_OK;
}

HRESULT CFrameStream::SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG*, DWORD) {
  if ((currentFlags & AM_SEEKING_PositioningBitsMask) != AM_SEEKING_AbsolutePositioning) return S_OK;
  if (!current || *current < 0) return E_INVALIDARG;
  // The division rounds down to a whole frame: 1,000,000 at 400,000 a frame gives frame 2, which
  // begins at 800,000.
  mStartFrame = static_cast<LONG>(*current / mFrameTime);
  // Set here as well, so that GetCurrentPosition gives the new place before the thread starts.
  mNextFrame = mStartFrame.load();
  return S_OK;
}

HRESULT CFrameStream::GetPositions(LONGLONG* current, LONGLONG* stop) {
  if (current) GetCurrentPosition(current);
  if (stop) GetStopPosition(stop);
  return S_OK;
}

HRESULT CFrameStream::GetAvailable(LONGLONG* earliest, LONGLONG* latest) {
  if (earliest) *earliest = 0;
  if (latest) GetDuration(latest);
  return S_OK;
}

HRESULT CFrameStream::GetRate(double* rate) {
  *rate = 1.0;
  return S_OK;
}

HRESULT CFrameStream::GetPreroll(LONGLONG* preroll) {
  *preroll = 0;
  return S_OK;
}

CUnknown* CFrameSource::CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  UCreated::Count(CLSID_LxTestFrameSource);
  auto* source = new (std::nothrow) CFrameSource(outer, phr);
  if (!source) *phr = E_OUTOFMEMORY;
  return source;
}

CFrameSource::CFrameSource(LPUNKNOWN outer, HRESULT* phr) : CSource("frame source", outer, CLSID_LxTestFrameSource, phr) {
  mStream = new (std::nothrow) CFrameStream(phr, this);
  if (!mStream) *phr = E_OUTOFMEMORY;
}

HRESULT CFrameSource::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_ILxTestFrameSource) return GetInterface(static_cast<ILxTestFrameSource*>(this), object);
  return CSource::NonDelegatingQueryInterface(iid, object);
}

HRESULT CFrameSource::SetFrameCount(LONG frames) {
  mStream->mFrames = frames;
  return S_OK;
}

HRESULT CFrameSource::SetSampleSize(LONG bytes) {
  // FillBuffer copies a whole LONG into the sample whatever its size, so smaller sizes are
  // refused.
  if (bytes < static_cast<LONG>(sizeof(LONG))) return E_INVALIDARG;
  mStream->mSampleSize = bytes;
  return S_OK;
}

HRESULT CFrameSource::SetVideoFormat(LONG width, LONG height, REFERENCE_TIME frameTime) {
  if (width <= 0 || height <= 0 || frameTime < 0 || width > kMaxSide || height > kMaxSide) return E_INVALIDARG;
  mStream->mWidth = width;
  mStream->mHeight = height;
  // SetPositions divides by mFrameTime, so a frame time of 0 is replaced by the default here and
  // kept only for the type.
  mStream->mFrameTime = frameTime > 0 ? frameTime : kLxTestFrameTime;
  mStream->mTypeFrameTime = frameTime;
  // Two bytes a pixel for YUY2. The largest frame, 16,384 by 16,384, takes 536,870,912 bytes,
  // which still fits a LONG; doubling kMaxSide would overflow it.
  mStream->mSampleSize = 2 * width * height;
  return S_OK;
}

HRESULT CFrameSource::SetFailure(LONG frame, HRESULT failure) {
  mStream->mFailingFrame = frame;
  mStream->mFailure = failure;
  return S_OK;
}
