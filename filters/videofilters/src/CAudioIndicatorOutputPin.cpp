/*
 * Offers the level bar as video and delivers it from the stream thread of CSourceStream. The media
 * type is built from the filter's current bar width and colour, and an agreed type is written back
 * to the filter, so both draw to the same layout. When the thread starts it clears the filter's
 * stop flags; then FillBuffer blocks in WaitFrame until audio gives a frame, and a false result
 * ends the stream.
 */
#include "videofilters/CAudioIndicatorOutputPin.h"

#include <cmath>
#include <cstdlib>

#include "dshow/Errors.h"
#include "dshow/Formats.h"
#include "enginebase/UColorSpace.h"
#include "mediatypes/UDirectShowUtils.h"
#include "videofilters/CAudioIndicatorFilter.h"

namespace {

constexpr USHORT kLines = CAudioIndicatorImage::kBarHeight;
// Frames follow the audio buffers; the nominal rate only describes them.
constexpr REFERENCE_TIME kFrameTime = 5000000;

// Rounds to the nearest 100 ns unit; plain truncation would lose a unit when a product lands just
// below a whole number.
REFERENCE_TIME ToReferenceTime(double seconds) { return static_cast<REFERENCE_TIME>(std::llround(seconds * 1e7)); }

}  // namespace

CAudioIndicatorOutputPin::CAudioIndicatorOutputPin(CAudioIndicatorFilter* filter, HRESULT* phr)
    : CSourceStream("audio indicator output", phr, filter, u"Output"), mFilter(filter) {}

HRESULT CAudioIndicatorOutputPin::GetMediaType(int position, CMediaType* type) {
  if (position < 0) return E_INVALIDARG;
  if (!type) return E_POINTER;
  type->SetType(&MEDIATYPE_Video);
  type->SetTemporalCompression(FALSE);
  const USHORT width = mFilter->GetBarWidth();
  // Position picks one of the types offered for the current colour; running past them ends the
  // enumeration.
  if (!UDirectShowUtils::ModifyScreenCaptureColorType(position, type, mFilter->GetColor(), width, kLines))
    return VFW_S_NO_MORE_ITEMS;
  if (type->formattype == FORMAT_VideoInfo) {
    auto* info = reinterpret_cast<VIDEOINFOHEADER*>(type->Format());
    info->rcSource = {0, 0, width, kLines};
    info->rcTarget = info->rcSource;
    info->AvgTimePerFrame = kFrameTime;
    // A frame time of 5000000 is half a second, so two frames a second at 8 bits a byte give the
    // factor 16: a 10000 byte image is 160000 bits a second.
    info->dwBitRate = info->bmiHeader.biSizeImage * 16;
  }
  return S_OK;
}

HRESULT CAudioIndicatorOutputPin::CheckMediaType(const CMediaType* type) {
  const BITMAPINFOHEADER* header = type ? UDirectShowUtils::GetBitmapHeader(type) : nullptr;
  // The height must be that of the bar, in either line order. The width is not compared here;
  // SetMediaType hands it to the filter, which adopts it.
  if (!header || std::labs(header->biHeight) != kLines) return E_FAIL;
  return UDirectShowUtils::GetColorFormat(type) == mFilter->GetColor() ? S_OK : E_FAIL;
}

HRESULT CAudioIndicatorOutputPin::SetMediaType(const CMediaType* type) {
  if (type) mFilter->TakeVideoFormat(*type);
  return CSourceStream::SetMediaType(type);
}

HRESULT CAudioIndicatorOutputPin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) {
  if (!allocator || !properties) return E_POINTER;
  properties->cBuffers = 1;
  // The buffer holds one whole frame of the connected type: bytes per line times the number of
  // lines, with the sign of the height dropped.
  if (const BITMAPINFOHEADER* header = UDirectShowUtils::GetBitmapHeader(&m_mt)) {
    const ULONG line = UColorSpace::GetLineBytes(mFilter->GetColor(), static_cast<ULONG>(std::labs(header->biWidth)));
    properties->cbBuffer = static_cast<LONG>(line * static_cast<ULONG>(std::labs(header->biHeight)));
  }
  ALLOCATOR_PROPERTIES actual{};
  if (const HRESULT hr = allocator->SetProperties(properties, &actual); FAILED(hr)) return hr;
  // An allocator may grant less than was asked without failing, and a smaller buffer could not
  // hold a frame.
  return actual.cBuffers < properties->cBuffers || actual.cbBuffer < properties->cbBuffer ? E_FAIL : S_OK;
}

HRESULT CAudioIndicatorOutputPin::Inactive() {
  // This must come first: the base call waits for the stream thread, which may be asleep in
  // WaitFrame.
  mFilter->StopStreaming();
  return CSourceStream::Inactive();
}

HRESULT CAudioIndicatorOutputPin::OnThreadCreate() {
  // Runs on the new stream thread before its first FillBuffer, so a stop or end of stream left
  // from the last run does not end this one.
  mFilter->StartStreaming();
  return S_OK;
}

HRESULT CAudioIndicatorOutputPin::FillBuffer(IMediaSample* sample) {
  AM_MEDIA_TYPE* changed = nullptr;
  // A downstream filter can attach a new type to the buffer it hands back. The type is copied, the
  // original freed, and the copy applied before WaitFrame draws in the new layout.
  if (sample->GetMediaType(&changed) == S_OK && changed) {
    const CMediaType type(*changed);
    DeleteMediaType(changed);
    SetMediaType(&type);
  }
  BYTE* buffer = nullptr;
  double start = 0, stop = 0;
  if (FAILED(sample->GetPointer(&buffer)) || !mFilter->WaitFrame(buffer, sample->GetSize(), start, stop))
    return S_FALSE;
  REFERENCE_TIME startTime = ToReferenceTime(start), stopTime = ToReferenceTime(stop);
  sample->SetTime(&startTime, &stopTime);
  sample->SetActualDataLength(mFilter->GetImageSize());
  return S_OK;
}
