/*
 * Converts video frames between colour formats and sizes inside a DirectShow transform filter.
 * While pins connect, the type checks turn away frames the converter cannot take, and SetMediaType
 * hands the accepted formats to mConverter through ApplyType. Transform then runs once per sample,
 * first applying any format change the sample carries, and lets the converter write straight into
 * the output buffer. The converter object comes from a derived class, and the receive lock guards
 * the output colour.
 */
#include "videofilters/CVideoConverterFilter.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <tuple>

#include "dshow/Errors.h"
#include "dshowbase/CQueuedTransformOutputPin.h"
#include "enginebase/UColorSpace.h"
#include "mediatypes/UDirectShowUtils.h"

namespace {

// The scalers step through lines with a signed 16-bit size.
constexpr ULONG kMaxLineBytes = std::numeric_limits<SHORT>::max();

// The header points into the media type that was read, so a frame must not outlive that type. A
// null header means there was no bitmap format, and the other fields then stay zero.
struct SFrame {
  EColorFormat color{};
  ULONG width = 0;   // of the bitmap
  ULONG height = 0;  // absolute
  const BITMAPINFOHEADER* header = nullptr;
};

SFrame ReadFrame(const CMediaType& type) {
  SFrame frame;
  frame.header = UDirectShowUtils::GetBitmapHeader(&type);
  if (!frame.header) return frame;
  frame.color = UDirectShowUtils::GetColorFormat(&type);
  // Sizes are made absolute because a negative biHeight marks a top-down bitmap; ApplyType goes
  // back to the header for the sign.
  frame.width = static_cast<ULONG>(std::labs(frame.header->biWidth));
  frame.height = static_cast<ULONG>(std::labs(frame.header->biHeight));
  return frame;
}

// A frame the converter can take: sizes that fit its 16-bit fields and lines it can step through.
bool Convertible(const SFrame& frame) {
  // An RGB32 line of 8191 pixels takes 32764 bytes and passes; one of 8192 takes 32768 and is
  // refused.
  return frame.header && frame.width <= 0xFFFF && frame.height <= 0xFFFF &&
         UColorSpace::GetLineBytes(frame.color, frame.width) <= kMaxLineBytes;
}

}  // namespace

CVideoConverterFilter::CVideoConverterFilter(LPCSTR name, LPUNKNOWN outer, REFCLSID clsid)
    : CTransformFilter(name, outer, clsid) {}

CVideoConverterFilter::~CVideoConverterFilter() = default;

HRESULT CVideoConverterFilter::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IOutputColorFormat) return GetInterface(static_cast<IOutputColorFormat*>(this), object);
  return CTransformFilter::NonDelegatingQueryInterface(iid, object);
}

CBasePin* CVideoConverterFilter::GetPin(int n) {
  // Both pins are made together on demand, so asking for either one can fail if they cannot be
  // created.
  if (!MakePins<CTransformInputPin, CQueuedTransformOutputPin>(this, u"XForm In", u"XForm Out")) return nullptr;
  return PinAt(n);
}

HRESULT CVideoConverterFilter::SetOutputColor(EColorFormat color) {
  // The base class holds this same lock while a sample is processed, so the colour cannot change
  // in the middle of a frame. Setting it does not reconnect the output pin; it counts when types
  // are next offered or checked.
  const CAutoLock lock(&m_csReceive);
  mOutputColor = color;
  return S_OK;
}

HRESULT CVideoConverterFilter::GetOutputColor(EColorFormat* color) {
  if (!color) return E_POINTER;
  const CAutoLock lock(&m_csReceive);
  *color = mOutputColor;
  return S_OK;
}

void CVideoConverterFilter::ApplyType(PIN_DIRECTION direction, const CMediaType& type) {
  const SFrame frame = ReadFrame(type);
  if (!frame.header || !mConverter) return;
  // The cast also serves VIDEOINFOHEADER2, since both structures begin with rcSource and rcTarget.
  // The rest of the layout differs, which is why the bitmap header comes from ReadFrame.
  const RECT& target = reinterpret_cast<const VIDEOINFOHEADER*>(type.Format())->rcTarget;
  // An empty target rectangle means the whole bitmap. With a target 640 wide in a 704 wide bitmap,
  // the picture width is 640 and the image width, which covers the full line, is 704.
  const auto width = static_cast<USHORT>(target.right - target.left != 0 ? target.right - target.left : frame.width);
  const auto height =
      static_cast<USHORT>(target.bottom - target.top != 0 ? target.bottom - target.top : frame.height);
  // Formats outside the RGB range count as top-down whatever the sign of their height. RGB is
  // bottom-up with a height of 480 and top-down with -480.
  const bool topDown = frame.color < kRgb8 || frame.color > kRgb32 || frame.header->biHeight < 0;
  if (direction == PINDIR_INPUT) {
    mConverter->SetInputFormat(frame.color, width, height);
    mConverter->SetInputImageWidth(static_cast<USHORT>(frame.width));
    mConverter->SetInputImageHeight(static_cast<USHORT>(frame.height));
    mConverter->SetInputTopDown(topDown);
  } else {
    mConverter->SetOutputFormat(frame.color, width, height);
    mConverter->SetOutputImageWidth(static_cast<USHORT>(frame.width));
    mConverter->SetOutputImageHeight(static_cast<USHORT>(frame.height));
    mConverter->SetOutputTopDown(topDown);
  }
}

HRESULT CVideoConverterFilter::CheckInputType(const CMediaType* type) {
  const SFrame frame = ReadFrame(*type);
  // An unrecognized colour and 8-bit RGB are refused as input, even when the size would fit.
  if (!frame.header || frame.color == EColorFormat{} || frame.color == kRgb8) return E_FAIL;
  return Convertible(frame) ? S_OK : E_FAIL;
}

HRESULT CVideoConverterFilter::CheckTransform(const CMediaType* in, const CMediaType* out) {
  if (const HRESULT hr = CheckInputType(in); FAILED(hr)) return hr;
  const SFrame frame = ReadFrame(*out);
  if (!frame.header || !Convertible(frame) || !CheckOutputSize(in, out)) return E_FAIL;
  // A chosen output colour must match exactly; with none chosen, any recognized colour will do.
  if (mOutputColor != EColorFormat{}) return frame.color == mOutputColor ? S_OK : E_FAIL;
  return frame.color != EColorFormat{} ? S_OK : E_FAIL;
}

HRESULT CVideoConverterFilter::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) {
  if (!m_pInput->IsConnected()) return E_UNEXPECTED;
  properties->cBuffers = 1;
  if (const SFrame frame = ReadFrame(m_pOutput->CurrentMediaType()); frame.header) {
    // The product is taken in 64 bits so that a large frame cannot wrap round to a small size
    // before it is compared with the LONG limit.
    const unsigned long long size =
        static_cast<unsigned long long>(UColorSpace::GetLineBytes(mOutputColor, frame.width)) * frame.height;
    if (size == 0 || size > static_cast<unsigned long long>(std::numeric_limits<LONG>::max())) return E_FAIL;
    properties->cbBuffer = static_cast<LONG>(size);
  }
  ALLOCATOR_PROPERTIES granted{};
  if (const HRESULT hr = allocator->SetProperties(properties, &granted); FAILED(hr)) return hr;
  // An allocator may succeed and still grant less than was asked, so the granted figures are
  // checked as well.
  return granted.cBuffers < properties->cBuffers || granted.cbBuffer < properties->cbBuffer ? E_FAIL : S_OK;
}

HRESULT CVideoConverterFilter::GetMediaType(int position, CMediaType* type) {
  if (position < 0) return E_INVALIDARG;
  if (!m_pInput->IsConnected()) return E_UNEXPECTED;
  *type = m_pInput->CurrentMediaType();
  type->SetTemporalCompression(FALSE);
  if (!UDirectShowUtils::ModifyColorType(position, type, mOutputColor, mConverter->GetTargetWidth(),
                                         mConverter->GetTargetHeight()))
    return VFW_S_NO_MORE_ITEMS;
  AdjustOutputType(type);
  return S_OK;
}

HRESULT CVideoConverterFilter::SetMediaType(PIN_DIRECTION direction, const CMediaType* type) {
  // The input type is read before ApplyType passes its format to the converter; keep this order.
  if (direction == PINDIR_INPUT) ReadInputType(type);
  ApplyType(direction, *type);
  return S_OK;
}

HRESULT CVideoConverterFilter::Transform(IMediaSample* in, IMediaSample* out) {
  // Either sample may carry a new type when the format changes in mid-stream. Both are applied
  // before any size is worked out, so the checks below use the new formats.
  for (auto [sample, pin, direction] : {std::tuple{in, static_cast<CBasePin*>(m_pInput), PINDIR_INPUT},
                                        std::tuple{out, static_cast<CBasePin*>(m_pOutput), PINDIR_OUTPUT}}) {
    AM_MEDIA_TYPE* changed = nullptr;
    if (sample->GetMediaType(&changed) != S_OK || !changed) continue;
    const CMediaType type(*changed);
    // The sample hands over a type the caller must free; the copy above keeps its contents for the
    // calls that follow.
    DeleteMediaType(changed);
    // The qualified call just stores the type on the pin. The pin's own override would go through
    // the filter's SetMediaType and run ReadInputType again.
    pin->CBasePin::SetMediaType(&type);
    ApplyType(direction, type);
  }
  const SFrame input = ReadFrame(m_pInput->CurrentMediaType());
  const ULONG inputSize = CVideoConverter::GetBufferSize(input.color, static_cast<USHORT>(input.width),
                                                         static_cast<USHORT>(input.height));
  const ULONG outputSize = mConverter->GetOutputBufferSize();
  BYTE* inData = nullptr;
  BYTE* outData = nullptr;
  // Both buffers must hold a whole frame before the converter gets bare pointers, as it is told no
  // lengths.
  if (FAILED(in->GetPointer(&inData)) || FAILED(out->GetPointer(&outData)) ||
      static_cast<ULONG>(in->GetSize()) < inputSize || static_cast<ULONG>(out->GetSize()) < outputSize)
    return E_UNEXPECTED;
  REFERENCE_TIME start = 0;
  REFERENCE_TIME stop = 0;
  if (FAILED(in->GetTime(&start, &stop))) start = 0;
  // Sample times count units of 100 ns, so a start of 10000000 becomes 1.0 second. A sample
  // without a time is converted as if at 0.
  mConverter->Convert(inData, outData, static_cast<double>(start) * 1e-7);
  out->SetActualDataLength(static_cast<LONG>(outputSize));
  return S_OK;
}
