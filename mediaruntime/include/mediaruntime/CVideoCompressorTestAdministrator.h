#pragma once
// The video compressor probe. Block test: the "Video Test" source in mode 0 offers sizes whose
// width modulo 64 is the granularity a compressor needs; the first type the compressor takes
// (directly, else through the colour converter, else through the RGB converter) and whose output
// the AVI multiplexer takes gives the block size, the DV flag and AVI support. Without a block
// size, the fixed-size test: in mode 1 each of the ten fixed sizes that passes sets its bit. A
// compressor with neither is left out.
#include "mediaruntime/CVideoCompressor.h"
#include "mediaruntime/CVideoTestInputFilters.h"
#include "mediaruntime/CVideoTestOutputFilters.h"
#include "mediaruntime/TCompressorTestAdministrator.h"

class CVideoCompressorTestAdministrator
    : public TCompressorTestAdministrator<CVideoCompressor, CVideoTestInputFilters, CVideoTestOutputFilters> {
 public:
  CVideoCompressorTestAdministrator();

 protected:
  std::unique_ptr<CVideoCompressor> ReadCachedRecord(const char* friendlyName, const char* deviceName) const override;
  void ProbeCompressor(const char* friendlyName, const char* deviceName) override;

 private:
  // Whether the compressor takes the type and AVI its output; the DV flag and AVI support of the
  // record follow a pass. The probe set is disconnected again.
  bool Passes(CVideoCompressor& record, const AM_MEDIA_TYPE* type);
  void TestBlockSize(CVideoCompressor& record);
  void TestFixedSizes(CVideoCompressor& record);
};
