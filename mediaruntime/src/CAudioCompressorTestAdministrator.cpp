/*
 * Finds out what an audio compressor can do by connecting it for real. ProbeFormats feeds it the
 * types the source offers, AddOutputFormats records the formats its output pin offers in return,
 * and TestContainers tries the multiplexers. ProbeCompressor then frees the probe filters and puts
 * a usable record into the codec cache and mResults.
 */
#include "mediaruntime/CAudioCompressorTestAdministrator.h"

#include <cstring>

#include "OfferedTypes.h"
#include "dshow/MediaTypes.h"
#include "mediaruntime/CFilterPin.h"
#include "mediaruntime/UCodecProbeTables.h"
#include "win32/WaveFormat.h"

namespace {

constexpr const char* kPcmName = "PCM";

// The containers in the order they are judged.
constexpr ESplitterType kContainers[] = {kSplitterAvi, kSplitterWav, kSplitterMpeg1, kSplitterOgg};

const WAVEFORMATEX* WaveFormatOf(const AM_MEDIA_TYPE* type) {
  // The size is checked before the cast, so the header fields can be read. The result points into
  // the media type and is valid only as long as that is.
  if (type->formattype != FORMAT_WaveFormatEx || !type->pbFormat || type->cbFormat < sizeof(WAVEFORMATEX))
    return nullptr;
  return reinterpret_cast<const WAVEFORMATEX*>(type->pbFormat);
}

}  // namespace

CAudioCompressorTestAdministrator::CAudioCompressorTestAdministrator()
    : TCompressorTestAdministrator(ECodecKind::kAudio) {}

std::unique_ptr<CAudioCompressor> CAudioCompressorTestAdministrator::ReadCachedRecord(const char* friendlyName,
                                                                                      const char* deviceName) const {
  return GetCache().ReadAudioCompressor(friendlyName, deviceName);
}

bool CAudioCompressorTestAdministrator::IsSkipped(const char* friendlyName) const {
  // The name is lowered first and searched anywhere, so letter case and surrounding text don't
  // matter.
  CString lower = friendlyName;
  lower.MakeLower();
  const std::string lowerName(lower);
  return lowerName.find("lernout & hauspie") != std::string::npos || lowerName.find("voxware") != std::string::npos;
}

void CAudioCompressorTestAdministrator::ProbeCompressor(const char* friendlyName, const char* deviceName) {
  std::unique_ptr<CAudioCompressor> record = ProbeFormats(friendlyName, deviceName);
  // The record doesn't depend on the probe filters, so they go first, also when probing gave
  // nothing.
  GetProbeSet()->Release();
  if (!record) return;
  if (record->GetHasBadSettings() && CCodecCache::IsMp3Compressor(record->GetDisplayName()))
    UCodecProbeTables::KeepMp3TableSettings(*record);
  // Written before the move below, which leaves the pointer empty.
  GetCache().WriteAudioCompressor(*record);
  mResults.Add(std::move(record));
}

std::unique_ptr<CAudioCompressor> CAudioCompressorTestAdministrator::ProbeFormats(const char* friendlyName,
                                                                                  const char* deviceName) {
  CAudioTestOutputFilters* probeSet = GetProbeSet();
  probeSet->SetFriendlyName(friendlyName);
  probeSet->SetDisplayName(deviceName);
  CFilterPin* source = GetSource() ? GetSource()->GetAudioOutPin() : nullptr;
  if (!probeSet->Create() || !source) return nullptr;
  std::unique_ptr<CAudioCompressor> record;
  // The visitor returns false on each path, so one refused type doesn't end the probe.
  VisitOfferedTypes(source->GetPin(), [&](AM_MEDIA_TYPE*& type) {
    if (!WaveFormatOf(type) || !probeSet->ConnectInput(source, type)) return false;
    if (probeSet->GetCompressorOutPin()) {
      // Made at the first connection that yields an output pin, so a compressor that never
      // connects gives null.
      if (!record) {
        record = std::make_unique<CAudioCompressor>();
        record->SetDeviceName(deviceName);
        record->SetDisplayName(friendlyName);
        record->SetUncompressed(std::strcmp(friendlyName, kPcmName) == 0);
      }
      AddOutputFormats(*record);
    }
    // Frees the compressor's input for the next offered type.
    probeSet->Disconnect();
    return false;
  });
  if (record && record->GetSettingCount() == 0) record.reset();
  return record;
}

void CAudioCompressorTestAdministrator::AddOutputFormats(CAudioCompressor& record) {
  VisitOfferedTypes(GetProbeSet()->GetCompressorOutPin()->GetPin(), [&](AM_MEDIA_TYPE*& type) {
    const WAVEFORMATEX* format = WaveFormatOf(type);
    if (!format) return false;
    // A format without a byte rate has no usable bitrate. It is flagged, not stored, and the flag
    // later decides whether ProbeCompressor consults the MP3 table.
    if (format->nAvgBytesPerSec == 0) {
      record.SetHasBadSettings(true);
      return false;
    }
    // Different inputs can lead to the same output format, which is stored once. The bitrate is in
    // bits: 16000 bytes per second counts as 128000.
    if (record.HasSetting(format->nSamplesPerSec, format->nChannels, format->wBitsPerSample,
                          format->nAvgBytesPerSec * 8))
      return false;
    record.AddSetting(std::make_unique<CAudioCompressorSetting>(*format));
    TestContainers(record);
    return false;
  });
}

void CAudioCompressorTestAdministrator::TestContainers(CAudioCompressor& record) {
  for (ESplitterType container : kContainers)
    if (record.GetMuxSupport(container) == kMuxUntested)
      record.SetMuxSupport(GetProbeSet()->TestMux(container) ? kMuxSupported : kMuxUnsupported, container);
}
