/*
 * Finds out which picture sizes a video compressor takes by connecting it to a test source with
 * the media types the source offers. ProbeCompressor first looks for a block size with the source
 * in mode 0, and only if there is none does it collect fixed sizes in mode 1. A compressor that
 * passes neither test gets no record, in the results or in the cache. Both tests go through
 * Passes, which leaves the probe set disconnected for the next type.
 */
#include "mediaruntime/CVideoCompressorTestAdministrator.h"

#include <cstdlib>

#include "OfferedTypes.h"
#include "dshow/Formats.h"
#include "dshow/MediaTypes.h"
#include "mediaruntime/CFilterPin.h"
#include "mediaruntime/UCodecProbeTables.h"

namespace {

// The width of a passing test picture modulo this number is the block size: 656 % 64 gives 16. A
// width of 640 gives 0, which counts as no block size.
constexpr LONG kBlockModulo = 64;

const VIDEOINFOHEADER* VideoInfoOf(const AM_MEDIA_TYPE* type) {
  // The length is checked before the cast, so that no field is read past the end of the format
  // block. The result points into the type and lasts no longer than its format block.
  if (type->formattype != FORMAT_VideoInfo || !type->pbFormat || type->cbFormat < sizeof(VIDEOINFOHEADER))
    return nullptr;
  return reinterpret_cast<const VIDEOINFOHEADER*>(type->pbFormat);
}

}  // namespace

CVideoCompressorTestAdministrator::CVideoCompressorTestAdministrator()
    : TCompressorTestAdministrator(ECodecKind::kVideo) {}

std::unique_ptr<CVideoCompressor> CVideoCompressorTestAdministrator::ReadCachedRecord(const char* friendlyName,
                                                                                      const char* deviceName) const {
  return GetCache().ReadVideoCompressor(friendlyName, deviceName);
}

void CVideoCompressorTestAdministrator::ProbeCompressor(const char* friendlyName, const char* deviceName) {
  CVideoTestOutputFilters* probeSet = GetProbeSet();
  probeSet->SetFriendlyName(friendlyName);
  probeSet->SetDisplayName(deviceName);
  CVideoTestInputFilters* source = GetSource();
  // The tests below use the source and its pin without checking them, so this condition guards
  // them too.
  if (probeSet->Create() && source && source->GetVideoOutPin()) {
    auto record = std::make_unique<CVideoCompressor>();
    record->SetDeviceName(deviceName);
    record->SetDisplayName(friendlyName);
    TestBlockSize(*record);
    if (record->GetBlockSize() == 0) TestFixedSizes(*record);
    if (record->GetBlockSize() != 0 || record->GetFixedSizes() != 0) {
      GetCache().WriteVideoCompressor(*record);
      mResults.Add(std::move(record));
    }
  }
  probeSet->Release();
}

bool CVideoCompressorTestAdministrator::Passes(CVideoCompressor& record, const AM_MEDIA_TYPE* type) {
  CVideoTestOutputFilters* probeSet = GetProbeSet();
  // The multiplexer is tried only after the input is connected, since it needs the compressor's
  // output. The record is touched only when both succeed.
  const bool passes = probeSet->ConnectInput(GetSource()->GetVideoOutPin(), type) &&
                      probeSet->TestMux(kSplitterAvi);
  if (passes) {
    record.SetIsDv(probeSet->IsDvCompressor());
    record.SetMuxSupport(kMuxSupported, kSplitterAvi);
  }
  // Needed after a failure too, because the multiplexer test can fail with the input still
  // connected.
  probeSet->Disconnect();
  return passes;
}

void CVideoCompressorTestAdministrator::TestBlockSize(CVideoCompressor& record) {
  CVideoTestInputFilters* source = GetSource();
  source->SetTestMode(0);
  VisitOfferedTypes(source->GetVideoOutPin()->GetPin(), [&](AM_MEDIA_TYPE*& type) {
    const VIDEOINFOHEADER* format = VideoInfoOf(type);
    if (!format || !Passes(record, type)) return false;
    record.SetBlockSize(static_cast<USHORT>(format->bmiHeader.biWidth % kBlockModulo));
    return true;
  });
}

void CVideoCompressorTestAdministrator::TestFixedSizes(CVideoCompressor& record) {
  CVideoTestInputFilters* source = GetSource();
  source->SetTestMode(1);
  // The callback answers false even after a pass, unlike the block size test, because further
  // sizes may pass and each adds its bit to the set. A top-down picture has a negative height, so
  // -480 is looked up as 480.
  VisitOfferedTypes(source->GetVideoOutPin()->GetPin(), [&](AM_MEDIA_TYPE*& type) {
    const VIDEOINFOHEADER* format = VideoInfoOf(type);
    if (format && Passes(record, type))
      record.SetFixedSizes(record.GetFixedSizes() |
                           UCodecProbeTables::FixedSizeBit(format->bmiHeader.biWidth, std::labs(format->bmiHeader.biHeight)));
    return false;
  });
}
