/*
 * Offers uncompressed picture types and draws moving colour bars into them. The filter holds only
 * the test mode, which the stream reads whenever it lists its types. Each frame is painted as
 * RGB32 into a scratch picture and then converted to the layout of the connection, so one drawing
 * routine serves all the layouts.
 */
#include "CVideoTestSource.h"

#include <cstdlib>

#include "avlayer/UPixelLayouts.h"
#include "dshow/ClassIds.h"
#include "dshow/Formats.h"

namespace {

struct SSize {
  LONG width;
  LONG height;
};

// Ascending order matters: a compressor needing multiples of 8 refuses 321, 322 and 324 and stops
// at 328 x 248.
constexpr LONG kGranularities[] = {1, 2, 4, 8, 16, 32};
constexpr SSize kFixedSizes[] = {{352, 240}, {352, 288}, {352, 480}, {352, 576}, {480, 480},
                                 {480, 576}, {704, 480}, {704, 576}, {720, 480}, {720, 576}};
const GUID* const kLayouts[] = {&MEDIASUBTYPE_YV12, &MEDIASUBTYPE_IYUV, &MEDIASUBTYPE_YUY2,
                                &MEDIASUBTYPE_UYVY, &MEDIASUBTYPE_RGB24, &MEDIASUBTYPE_RGB32};

// NTSC lines run at 29.97 frames a second, the others at 25.
REFERENCE_TIME FrameTime(LONG height) { return height == 240 || height == 480 ? 333667 : 400000; }

}  // namespace

CUnknown* CVideoTestSource::CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  return NewTestSource<CVideoTestSource, CVideoTestStream>(outer, phr);
}

CVideoTestSource::CVideoTestSource(LPUNKNOWN outer, HRESULT* phr)
    : CSource("video test source", outer, CLSID_VideoTestSource, phr) {}

HRESULT CVideoTestSource::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IVideoTestSource) return GetInterface(static_cast<IVideoTestSource*>(this), object);
  return CSource::NonDelegatingQueryInterface(iid, object);
}

// Other values are refused because Offers treats whatever is not 0 as the fixed list.
HRESULT CVideoTestSource::SetTestMode(int mode) {
  if (mode != 0 && mode != 1) return E_INVALIDARG;
  mMode = mode;
  return S_OK;
}

// The run of 30 frames lasts 1.2 seconds at 25 frames a second.
CVideoTestStream::CVideoTestStream(HRESULT* phr, CVideoTestSource* filter)
    : CTestStream("video test pin", phr, filter, u"Video", kFrames), mSource(filter) {}

std::vector<CMediaType> CVideoTestStream::Offers() const {
  std::vector<SSize> sizes;
  if (mSource->TestMode() == 0)
    for (LONG granularity : kGranularities) sizes.push_back({320 + granularity, 240 + granularity});
  else
    sizes.assign(std::begin(kFixedSizes), std::end(kFixedSizes));
  std::vector<CMediaType> offers;
  for (SSize size : sizes)
    for (const GUID* subtype : kLayouts) {
      // Dereferenced unchecked, so each subtype in kLayouts must be one that UPixelLayouts knows.
      const SPixelLayout& layout = *UPixelLayouts::Find(*subtype);
      if (!UPixelLayouts::Fits(layout.format, size.width, size.height)) continue;
      offers.emplace_back();
      UPixelLayouts::BuildType(layout, size.width, size.height, FrameTime(size.height), &offers.back());
    }
  return offers;
}

// The height's sign only tells the row order, so the size is taken from its absolute value.
LONG CVideoTestStream::SampleBytes(const CMediaType& type) const {
  const SPixelLayout* layout = nullptr;
  LONG width = 0, height = 0;
  if (!UPixelLayouts::Read(type, &layout, &width, &height)) return 0;
  return static_cast<LONG>(UPixelLayouts::ImageSize(*layout, width, std::labs(height)));
}

REFERENCE_TIME CVideoTestStream::Fill(const CMediaType& type, int index, BYTE* buffer, LONG size, LONG* actual) {
  const SPixelLayout* layout = nullptr;
  LONG width = 0, height = 0;
  UPixelLayouts::Read(type, &layout, &width, &height);
  const LONG rows = std::labs(height);
  // Colour bars that move one step a frame, over a brightness ramp.
  mPattern.resize(static_cast<size_t>(width) * rows * 4);
  for (LONG y = 0; y < rows; ++y)
    for (LONG x = 0; x < width; ++x) {
      BYTE* pixel = &mPattern[(static_cast<size_t>(y) * width + x) * 4];
      // At width 352 a bar is 44 pixels wide and the picture shifts left 8 pixels a frame: x = 0
      // is in bar 0 up to frame 5 and in bar 1 at frame 6 (48 * 8 / 352). The modulo wraps the
      // bars round at the right edge.
      const LONG bar = ((x + index * 8) * 8 / width) % 8;
      // Runs from 64 in the top row to 254 in the last of 240 rows, so it fits a byte.
      const BYTE level = static_cast<BYTE>(64 + 191 * y / rows);
      // The bar's three bits switch blue, green and red, giving black for bar 0 and grey for bar
      // 7.
      pixel[0] = bar & 1 ? level : 0;
      pixel[1] = bar & 2 ? level : 0;
      pixel[2] = bar & 4 ? level : 0;
      pixel[3] = 0xFF;
    }
  const SPixelLayout& rgb32 = *UPixelLayouts::Find(MEDIASUBTYPE_RGB32);
  // The pattern is stored top row first, hence the negative height; the target keeps the
  // connection's own sign, so the conversion settles the row order.
  const SPicturePlanes source = UPixelLayouts::Planes(rgb32, width, -rows, mPattern.data());
  const SPicturePlanes target = UPixelLayouts::Planes(*layout, width, height, buffer);
  const LONG bytes = SampleBytes(type);
  // The size test comes first, so a short buffer is never written; the sample then goes out with
  // length 0 but its normal duration.
  const bool converted = bytes <= size && mConverter.Convert(rgb32.format, source, width, rows, layout->format,
                                                             target, width, rows);
  *actual = converted ? bytes : 0;
  return reinterpret_cast<const VIDEOINFOHEADER*>(type.Format())->AvgTimePerFrame;
}
