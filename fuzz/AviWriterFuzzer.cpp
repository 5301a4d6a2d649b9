// The AVI writer driven by a stream of operations: streams of any video and audio types, then
// chunks of any size into any stream (with parts small enough to reach the OpenDML form within a
// few chunks), then the end. Beyond the sanitizers: the writes stay within the file it makes,
// each stream's time never goes back, and a finished file is whole: its RIFF parts, "AVI " then
// "AVIX", cover it exactly.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "avifile/CAviWriter.h"
#include "dshow/Formats.h"
#include "win32/FourCC.h"

namespace {

constexpr LONG kLargestChunk = 4096;
// No run of operations here writes more.
constexpr LONGLONG kLargestFile = 256 << 20;

const DWORD kCompressions[] = {BI_RGB, BI_BITFIELDS, FourCC("MJPG"), FourCC("XVID"), FourCC("dvsd")};
const WORD kFormatTags[] = {WAVE_FORMAT_PCM, 0x0011, 0x0050, 0x0055, 0x2000, WAVE_FORMAT_VORBIS, WAVE_FORMAT_EXTENSIBLE};

// A media type and the format block it points into.
struct SType {
  AM_MEDIA_TYPE type{};
  std::vector<BYTE> format;
};

SType VideoType(FuzzedDataProvider& input) {
  SType made;
  const bool second = input.ConsumeBool();
  made.format.resize(second ? sizeof(VIDEOINFOHEADER2) : sizeof(VIDEOINFOHEADER));
  BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), input.ConsumeIntegral<LONG>(), input.ConsumeIntegral<LONG>(), 1,
                          input.ConsumeIntegral<WORD>(), input.PickValueInArray(kCompressions),
                          input.ConsumeIntegral<DWORD>(), 0, 0, 0, 0};
  const REFERENCE_TIME frameTime = input.ConsumeBool() ? kUnitsPerSecond / 25 : input.ConsumeIntegral<REFERENCE_TIME>();
  if (second) {
    auto* info = reinterpret_cast<VIDEOINFOHEADER2*>(made.format.data());
    info->AvgTimePerFrame = frameTime;
    info->bmiHeader = header;
  } else {
    auto* info = reinterpret_cast<VIDEOINFOHEADER*>(made.format.data());
    info->AvgTimePerFrame = frameTime;
    info->bmiHeader = header;
  }
  made.format.resize(made.format.size() + input.ConsumeIntegralInRange<size_t>(0, 64));
  made.type.majortype = MEDIATYPE_Video;
  made.type.formattype = second ? FORMAT_VideoInfo2 : FORMAT_VideoInfo;
  return made;
}

SType AudioType(FuzzedDataProvider& input) {
  SType made;
  made.format.resize(sizeof(WAVEFORMATEX) + input.ConsumeIntegralInRange<size_t>(0, 64));
  auto* wave = reinterpret_cast<WAVEFORMATEX*>(made.format.data());
  wave->wFormatTag = input.PickValueInArray(kFormatTags);
  wave->nChannels = input.ConsumeIntegral<WORD>();
  wave->nSamplesPerSec = input.ConsumeIntegral<DWORD>();
  wave->nAvgBytesPerSec = input.ConsumeIntegral<DWORD>();
  wave->nBlockAlign = input.ConsumeIntegral<WORD>();
  wave->wBitsPerSample = input.ConsumeIntegral<WORD>();
  wave->cbSize = input.ConsumeIntegralInRange<WORD>(0, 80);
  made.type.majortype = MEDIATYPE_Audio;
  made.type.formattype = FORMAT_WaveFormatEx;
  return made;
}

// The bytes written, at their offsets.
class CFile {
 public:
  CAviWriter::Sink Sink() {
    return [this](LONGLONG offset, const BYTE* data, LONG size) {
      FUZZ_CHECK(offset >= 0 && size >= 0 && offset + size <= kLargestFile);
      if (mBytes.size() < static_cast<size_t>(offset + size)) mBytes.resize(static_cast<size_t>(offset + size));
      if (size > 0) std::memcpy(mBytes.data() + offset, data, static_cast<size_t>(size));
      return S_OK;
    };
  }

  // Whether RIFF parts, "AVI " then "AVIX", cover the bytes exactly.
  bool IsWhole() const {
    size_t at = 0;
    for (int part = 0; at < mBytes.size(); ++part) {
      DWORD size = 0;
      if (at + 12 > mBytes.size()) return false;
      std::memcpy(&size, mBytes.data() + at + 4, sizeof size);
      if (std::memcmp(mBytes.data() + at, "RIFF", 4) != 0 || std::memcmp(mBytes.data() + at + 8, part ? "AVIX" : "AVI ", 4) != 0)
        return false;
      at += 8 + static_cast<size_t>(size);
    }
    return at == mBytes.size() && !mBytes.empty();
  }

 private:
  std::string mBytes;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  CFile file;
  CAviWriter writer(file.Sink(), 1024ull << input.ConsumeIntegralInRange(0, 8));
  std::vector<SType> types(input.ConsumeIntegralInRange(1, 4));
  for (SType& type : types) {
    type = input.ConsumeBool() ? VideoType(input) : AudioType(input);
    type.type.pbFormat = type.format.data();
    type.type.cbFormat = static_cast<ULONG>(type.format.size());
    const bool holds = CAviWriter::CanHold(type.type);
    FUZZ_CHECK((writer.AddStream(type.type) >= 0) == holds);
  }
  if (writer.Start() != S_OK) return 0;
  const std::vector<BYTE> zeros(kLargestChunk);
  std::vector<REFERENCE_TIME> times(static_cast<size_t>(writer.StreamCount()));
  while (input.remaining_bytes() > 0) {
    const int stream = input.ConsumeIntegralInRange(-1, writer.StreamCount());
    const LONG length = input.ConsumeIntegralInRange<LONG>(-1, kLargestChunk);
    if (writer.WriteChunk(stream, zeros.data(), length, input.ConsumeBool()) != S_OK) continue;
    const REFERENCE_TIME time = writer.StreamTime(stream);
    FUZZ_CHECK(time >= times[static_cast<size_t>(stream)]);
    times[static_cast<size_t>(stream)] = time;
  }
  if (writer.Finish() == S_OK) FUZZ_CHECK(file.IsWhole());
  return 0;
}
