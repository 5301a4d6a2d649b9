/*
 * Creates an installed video compressor by its names and sets the DV format where the filter
 * offers the DV encoder interface. Holding that interface also marks the compressor as DV; without
 * a filter the media catalogue answers instead.
 */
#include "mediaruntime/CVideoCompressorFilter.h"

#include "DeviceSearch.h"
#include "dshow/Devices.h"
#include "mediaruntime/CMediaCatalogue.h"
#include "mediaruntime/TComRef.h"

namespace {

// Rates from 27.5 frames per second up are the 30 (29.97) frame standard.
constexpr double kNtscFromRate = 27.5;

}  // namespace

CVideoCompressorFilter::CVideoCompressorFilter(CDirectShowGraph* graph, const char* name)
    : CVideoEncoderFilter(graph, name) {}

CVideoCompressorFilter::~CVideoCompressorFilter() { CVideoCompressorFilter::Release(); }

bool CVideoCompressorFilter::Create() {
  // With a filter already held nothing is bound and FinishCreate is given false, so a Release
  // belongs between two calls.
  if (!FinishCreate(!mFilter && (mFilter = BindByNames(CLSID_VideoCompressorCategory, mFriendlyName,
                                                       mDisplayName)) != nullptr))
    return false;
  TakeCodecInterfaces();
  if (!mDvEncoder) mFilter->QueryInterface(IID_IDVEnc, reinterpret_cast<void**>(&mDvEncoder));
  // The frame rate must be set before Create: 29.97 picks NTSC, while 25 picks PAL, as does a rate
  // of 0.
  if (mDvEncoder)
    mDvEncoder->put_IFormatResolution(
        mFrameRate >= kNtscFromRate ? DVENCODERVIDEOFORMAT_NTSC : DVENCODERVIDEOFORMAT_PAL, DVENCODERFORMAT_DVSD,
        DVENCODERRESOLUTION_720x480, FALSE, nullptr);
  return true;
}

void CVideoCompressorFilter::Release() {
  // The interface belongs to the filter, so it is given back before the base class lets the filter
  // go.
  ReleaseRef(mDvEncoder);
  CVideoEncoderFilter::Release();
}

bool CVideoCompressorFilter::IsDv() {
  if (mFilter) return mDvEncoder != nullptr;
  CMediaCatalogue* catalogue = CMediaCatalogue::Get();
  const CCatalogueCompressor* compressor = catalogue ? catalogue->FindVideoCompressor(mFriendlyName) : nullptr;
  return compressor && compressor->GetIsDv();
}
