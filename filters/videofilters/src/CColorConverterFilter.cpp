/*
 * Converts video between colour formats and sizes by means of a converter object, and exposes its
 * settings through COM. Target size and aspect ratios are either set by the caller or, while the
 * matching flag is on, taken from the input type by ReadInputType. Settings are read and written
 * under m_csReceive. The output side is then checked against the target size and given the output
 * aspect ratio.
 */
#include "videofilters/CColorConverterFilter.h"

#include <cmath>
#include <cstdlib>

#include "mediatypes/UDirectShowUtils.h"
#include "filterbase/UPageList.h"

namespace {

// Reads one value under the lock into a checked out pointer.
template <typename T, typename Read>
HRESULT Get(CCritSec* lock, T* out, Read read) {
  // Checked before the lock is taken, so a null pointer costs no wait for a running frame.
  if (!out) return E_POINTER;
  const CAutoLock locked(lock);
  *out = read();
  return S_OK;
}

}  // namespace

CUnknown* CColorConverterFilter::CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  return CreateConverterFilter<CColorConverterFilter>(outer, phr);
}

CColorConverterFilter::CColorConverterFilter(LPUNKNOWN outer, HRESULT*)
    : CColorConverterFilter("colour converter", outer, CLSID_ColorConverterFilter) {}

// For derived filters, which pass their own name and class id, as the motion detector does.
CColorConverterFilter::CColorConverterFilter(LPCSTR name, LPUNKNOWN outer, REFCLSID clsid)
    : CVideoConverterFilter(name, outer, clsid) {}

HRESULT CColorConverterFilter::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  // This class's own interfaces are tried first and the rest is left to the base. GetInterface
  // adds the reference the caller must release.
  if (iid == IID_IColorConverterFilter) return GetInterface(static_cast<IColorConverterFilter*>(this), object);
  if (iid == IID_ISpecifyPropertyPages) return GetInterface(static_cast<ISpecifyPropertyPages*>(this), object);
  return CVideoConverterFilter::NonDelegatingQueryInterface(iid, object);
}

// Derived filters override this to install their own kind of converter. False means there was no
// memory for it.
bool CColorConverterFilter::CreateConverter() {
  mConverter.reset(new (std::nothrow) CAutoVideoConverter);
  return mConverter != nullptr;
}

HRESULT CColorConverterFilter::SetFlag(bool& flag, bool value) {
  const CAutoLock lock(&m_csReceive);
  const bool switchedOn = value && !flag;
  flag = value;
  // Switching a flag on while connected reads the input type again, so the derived values apply at
  // once. Switching it off keeps the last derived values as the starting point for manual ones.
  if (switchedOn && m_pInput && m_pInput->IsConnected()) ReadInputType(&m_pInput->CurrentMediaType());
  return S_OK;
}

HRESULT CColorConverterFilter::SetAutoSize(bool autoSize) { return SetFlag(mAutoSize, autoSize); }

HRESULT CColorConverterFilter::SetUseStreamAspectRatio(bool use) { return SetFlag(mUseStreamAspectRatio, use); }

HRESULT CColorConverterFilter::SetUseInputAspectRatio(bool use) { return SetFlag(mUseInputAspectRatio, use); }

HRESULT CColorConverterFilter::SetWidth(USHORT width) {
  const CAutoLock lock(&m_csReceive);
  // While automatic size is on the width is ignored, yet the result is S_OK. A caller who wants a
  // fixed size must switch automatic size off first.
  if (!mAutoSize) Converter()->SetTargetWidth(width);
  return S_OK;
}

HRESULT CColorConverterFilter::SetHeight(USHORT height) {
  const CAutoLock lock(&m_csReceive);
  if (!mAutoSize) Converter()->SetTargetHeight(height);
  return S_OK;
}

HRESULT CColorConverterFilter::SetInputAspectRatio(double ratio) {
  const CAutoLock lock(&m_csReceive);
  // Ignored in the same way while the ratio is taken from the stream.
  if (!mUseStreamAspectRatio) Converter()->SetInputAspectRatio(ratio);
  return S_OK;
}

HRESULT CColorConverterFilter::SetOutputAspectRatio(double ratio) {
  const CAutoLock lock(&m_csReceive);
  // Ignored while the output ratio follows the input ratio.
  if (!mUseInputAspectRatio) Converter()->SetOutputAspectRatio(ratio);
  return S_OK;
}

HRESULT CColorConverterFilter::SetVideoScaling(TVideoScaling scaling) {
  const CAutoLock lock(&m_csReceive);
  Converter()->SetVideoScaling(scaling);
  return S_OK;
}

HRESULT CColorConverterFilter::GetAutoSize(bool* autoSize) {
  return Get(&m_csReceive, autoSize, [this] { return mAutoSize; });
}

HRESULT CColorConverterFilter::GetWidth(USHORT* width) {
  return Get(&m_csReceive, width, [this] { return Converter()->GetTargetWidth(); });
}

HRESULT CColorConverterFilter::GetHeight(USHORT* height) {
  return Get(&m_csReceive, height, [this] { return Converter()->GetTargetHeight(); });
}

HRESULT CColorConverterFilter::GetUseStreamAspectRatio(bool* use) {
  return Get(&m_csReceive, use, [this] { return mUseStreamAspectRatio; });
}

HRESULT CColorConverterFilter::GetUseInputAspectRatio(bool* use) {
  return Get(&m_csReceive, use, [this] { return mUseInputAspectRatio; });
}

HRESULT CColorConverterFilter::GetInputAspectRatio(double* ratio) {
  return Get(&m_csReceive, ratio, [this] { return Converter()->GetInputAspectRatio(); });
}

HRESULT CColorConverterFilter::GetOutputAspectRatio(double* ratio) {
  return Get(&m_csReceive, ratio, [this] { return Converter()->GetOutputAspectRatio(); });
}

HRESULT CColorConverterFilter::GetVideoScaling(TVideoScaling* scaling) {
  return Get(&m_csReceive, scaling, [this] { return Converter()->GetVideoScaling(); });
}

HRESULT CColorConverterFilter::GetPages(CAUUID* pages) {
  return UPageList::Fill(pages, {CLSID_ColorPage, CLSID_ScalingPage, CLSID_VideoSizePage});
}

// With automatic size the output must match the input, so 640x480 in needs 640x480 out. Otherwise
// the input size plays no part and the output must equal the target size.
bool CColorConverterFilter::CheckOutputSize(const CMediaType* in, const CMediaType* out) {
  USHORT outWidth = 0, outHeight = 0;
  UDirectShowUtils::GetVideoSize(out, outWidth, outHeight);
  if (!mAutoSize) return outWidth == Converter()->GetTargetWidth() && outHeight == Converter()->GetTargetHeight();
  USHORT inWidth = 0, inHeight = 0;
  UDirectShowUtils::GetVideoSize(in, inWidth, inHeight);
  return inWidth == outWidth && inHeight == outHeight;
}

void CColorConverterFilter::AdjustOutputType(CMediaType* type) {
  // Of the format blocks handled here, VIDEOINFOHEADER2 alone has aspect ratio fields; the length
  // test keeps the writes inside the block.
  if (*type->FormatType() != FORMAT_VideoInfo2 || type->FormatLength() < sizeof(VIDEOINFOHEADER2)) return;
  auto* info = reinterpret_cast<VIDEOINFOHEADER2*>(type->Format());
  const double ratio = Converter()->GetOutputAspectRatio();
  // The exact comparison works for ratios made by division: 640.0 / 480.0 rounds to the same
  // double as 4.0 / 3.0.
  if (ratio == 4.0 / 3.0) {
    info->dwPictAspectRatioX = 4;
    info->dwPictAspectRatioY = 3;
  } else if (ratio == 16.0 / 9.0) {
    info->dwPictAspectRatioX = 16;
    info->dwPictAspectRatioY = 9;
  } else {
    // Other ratios are given in hundredths, so 1.85 becomes 185 to 100.
    info->dwPictAspectRatioX = static_cast<DWORD>(std::lround(ratio * 100));
    info->dwPictAspectRatioY = 100;
  }
}

// Derives target size and aspect ratios from the input type for those flags that are on. A type
// without a bitmap header changes nothing.
void CColorConverterFilter::ReadInputType(const CMediaType* type) {
  const BITMAPINFOHEADER* header = UDirectShowUtils::GetBitmapHeader(type);
  if (!header) return;
  // rcSource and rcTarget open both VIDEOINFOHEADER and VIDEOINFOHEADER2, so this cast serves
  // either format.
  const RECT& target = reinterpret_cast<const VIDEOINFOHEADER*>(type->Format())->rcTarget;
  const bool targetSet = target.right != 0 && target.bottom != 0;
  // A target rectangle with right and bottom set wins over the bitmap size: a 720x576 bitmap with
  // a target of 0, 0, 704, 576 gives 704x576. With an empty rectangle it gives 720x576.
  const auto width = static_cast<USHORT>(targetSet ? target.right : header->biWidth);
  const auto height = static_cast<USHORT>(targetSet ? target.bottom : std::labs(header->biHeight));
  if (mAutoSize) {
    Converter()->SetTargetWidth(width);
    Converter()->SetTargetHeight(height);
  }
  if (mUseStreamAspectRatio) {
    // Without stated aspect figures the pixel counts serve: 720x576 gives 1.25, while a
    // VIDEOINFOHEADER2 saying 16 to 9 gives about 1.78.
    double x = width, y = height;
    if (*type->FormatType() == FORMAT_VideoInfo2) {
      const auto* info = reinterpret_cast<const VIDEOINFOHEADER2*>(type->Format());
      x = info->dwPictAspectRatioX;
      y = info->dwPictAspectRatioY;
    }
    // A zero on either side means no usable ratio, and the earlier one stays.
    if (x != 0 && y != 0) Converter()->SetInputAspectRatio(x / y);
  }
  // Must come last, since it copies the input ratio that may just have been set above.
  if (mUseInputAspectRatio) Converter()->SetOutputAspectRatio(Converter()->GetInputAspectRatio());
}
