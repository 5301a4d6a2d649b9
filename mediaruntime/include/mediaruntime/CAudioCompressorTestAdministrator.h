#pragma once
// The audio compressor probe: for each PCM format of the "Audio Test" source that an installed
// audio compressor takes, the compressed formats it then offers become its settings, and the
// first new setting judges each container (AVI, WAV, MP3, Ogg) by whether its multiplexer takes
// the compressor's output. "PCM" is the uncompressed one; the MP3 compressor, when it offers
// formats without a byte rate, keeps only the bitrates of the MP3 table. Compressors whose names
// hold "lernout & hauspie" or "voxware" are never probed.
#include "mediaruntime/CAudioCompressor.h"
#include "mediaruntime/CAudioTestInputFilters.h"
#include "mediaruntime/CAudioTestOutputFilters.h"
#include "mediaruntime/TCompressorTestAdministrator.h"

class CAudioCompressorTestAdministrator
    : public TCompressorTestAdministrator<CAudioCompressor, CAudioTestInputFilters, CAudioTestOutputFilters> {
 public:
  CAudioCompressorTestAdministrator();

 protected:
  std::unique_ptr<CAudioCompressor> ReadCachedRecord(const char* friendlyName, const char* deviceName) const override;
  bool IsSkipped(const char* friendlyName) const override;
  void ProbeCompressor(const char* friendlyName, const char* deviceName) override;

 private:
  // The record of the formats the compressor offers after each source format; null when it
  // offers none with a byte rate.
  std::unique_ptr<CAudioCompressor> ProbeFormats(const char* friendlyName, const char* deviceName);
  // The settings the compressor's output offers now, and the containers a new one judges.
  void AddOutputFormats(CAudioCompressor& record);
  void TestContainers(CAudioCompressor& record);
};
