/*
 * Reads picture and sound properties from the media types a pin offers, without connecting it. The
 * queries walk the types through VisitPinTypes, some by way of Offers, which stops at the first
 * type that passes. Types are deleted as the walk moves on, so values are copied out and no
 * pointer into a type may be kept. Output arguments stay untouched when no type fits.
 */
#include "mediaruntime/PinMediaTypes.h"

#include <cstdlib>

#include "OfferedTypes.h"
#include "dshow/Formats.h"
#include "mediatypes/UDirectShowUtils.h"

namespace {

// Frame times in 100 ns units; NTSC's is read as its nominal rate.
constexpr REFERENCE_TIME kNtscFrameTime = 333667;
// Dividing by 333667 gives a value slightly off 29.97, which an exact comparison with the nominal
// rate would miss.
constexpr double kNtscRate = 29.97;

// The smallest audio format block worth reading: WAVEFORMATEX without its extra-size field.
constexpr ULONG kWaveFormatFields = 16;

const BITMAPINFOHEADER* VideoHeader(const AM_MEDIA_TYPE& type) { return UDirectShowUtils::GetBitmapHeader(&type); }

// Visits the pin's offered types until `visit` answers true.
template <typename Visit>
bool VisitPinTypes(CFilterPin* pin, Visit visit) {
  IPin* resolved = pin ? pin->GetPin() : nullptr;
  return VisitOfferedTypes(resolved, [&](AM_MEDIA_TYPE*& type) { return visit(*type); });
}

// Whether some offered type passes the test.
template <typename Test>
bool Offers(CFilterPin* pin, Test test) {
  bool found = false;
  // The assignment both records the result and, as the return value, ends the walk on a match.
  VisitPinTypes(pin, [&](const AM_MEDIA_TYPE& type) { return found = test(type); });
  return found;
}

double FrameRate(REFERENCE_TIME frameTime) {
  // Many splitters and decoders leave the frame time at 0: that is no rate, not an infinite one.
  if (frameTime <= 0) return 0;
  if (frameTime == kNtscFrameTime) return kNtscRate;
  // A frame time of 400000 gives 25 frames per second.
  return static_cast<double>(kUnitsPerSecond) / static_cast<double>(frameTime);
}

double Ratio(double numerator, double denominator) { return denominator == 0 ? 0 : numerator / denominator; }

}  // namespace

// The block may end after 16 bytes, so callers may not read cbSize, the field behind them.
const WAVEFORMATEX* GetWaveFormat(const AM_MEDIA_TYPE& type) {
  if (type.formattype != FORMAT_WaveFormatEx || !type.pbFormat || type.cbFormat < kWaveFormatFields) return nullptr;
  return reinterpret_cast<const WAVEFORMATEX*>(type.pbFormat);
}

bool IsConvertibleCompression(const BITMAPINFOHEADER* header) {
  if (!header) return false;
  switch (header->biCompression) {
    case BI_RGB:
    case BI_BITFIELDS:
    case FourCC("YV12"):
    case FourCC("YUY2"):
    case FourCC("YVYU"):
    case FourCC("UYVY"):
      return true;
    default:
      return false;
  }
}

bool HasConvertibleVideoType(CFilterPin* pin) {
  return Offers(pin, [](const AM_MEDIA_TYPE& type) { return IsConvertibleCompression(VideoHeader(type)); });
}

bool HasPcmAudioType(CFilterPin* pin) {
  return Offers(pin, [](const AM_MEDIA_TYPE& type) {
    return type.formattype == FORMAT_WaveFormatEx && type.subtype == MEDIASUBTYPE_PCM;
  });
}

bool GetPinVideoInfo(CFilterPin* pin, USHORT& width, USHORT& height, double& frameRate, double& aspectRatio) {
  return Offers(pin, [&](const AM_MEDIA_TYPE& type) {
    const BITMAPINFOHEADER* header = VideoHeader(type);
    if (!header) return false;
    width = static_cast<USHORT>(header->biWidth);
    // A top-down bitmap has a negative height: -480 becomes 480.
    height = static_cast<USHORT>(std::abs(header->biHeight));
    if (type.formattype == FORMAT_VideoInfo2) {
      const auto* info = reinterpret_cast<const VIDEOINFOHEADER2*>(type.pbFormat);
      frameRate = FrameRate(info->AvgTimePerFrame);
      aspectRatio = Ratio(info->dwPictAspectRatioX, info->dwPictAspectRatioY);
    } else {
      frameRate = FrameRate(reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat)->AvgTimePerFrame);
      // VIDEOINFOHEADER carries no picture ratio, so square pixels are assumed: 720 by 576 gives
      // 1.25.
      aspectRatio = Ratio(width, height);
    }
    return true;
  });
}

bool GetPinPictureAspect(CFilterPin* pin, double& aspectRatio) {
  return Offers(pin, [&](const AM_MEDIA_TYPE& type) {
    if (type.formattype != FORMAT_VideoInfo2 || !VideoHeader(type)) return false;
    const auto* info = reinterpret_cast<const VIDEOINFOHEADER2*>(type.pbFormat);
    // A ratio with a zero side says nothing, so the walk goes on to the next type.
    if (info->dwPictAspectRatioX == 0 || info->dwPictAspectRatioY == 0) return false;
    aspectRatio = Ratio(info->dwPictAspectRatioX, info->dwPictAspectRatioY);
    return true;
  });
}

// Picks the offered format with the most bits per sample. bitsPerSample is also an input: only
// formats above its starting value are copied. From 0, offers of 8, 16 and 16 bits end with the
// first 16-bit one. True means only that some wave format was seen.
bool GetPinAudioInfo(CFilterPin* pin, ULONG& sampleRate, USHORT& channels, USHORT& bitsPerSample) {
  bool seen = false;
  VisitPinTypes(pin, [&](const AM_MEDIA_TYPE& type) {
    const WAVEFORMATEX* wave = GetWaveFormat(type);
    if (!wave) return false;
    seen = true;
    if (wave->wBitsPerSample > bitsPerSample) {
      sampleRate = wave->nSamplesPerSec;
      channels = wave->nChannels;
      bitsPerSample = wave->wBitsPerSample;
    }
    return false;
  });
  return seen;
}

bool GetPinFirstAudioInfo(CFilterPin* pin, ULONG& sampleRate, USHORT& channels) {
  bool read = false;
  VisitPinTypes(pin, [&](const AM_MEDIA_TYPE& type) {
    if (const WAVEFORMATEX* wave = GetWaveFormat(type)) {
      sampleRate = wave->nSamplesPerSec;
      channels = wave->nChannels;
      read = true;
    }
    // Stops after the first type even if it is no wave format; the result is then false.
    return true;
  });
  return read;
}

// The caller's bitsPerSample is the floor here too, so start it at 0 to get the plain maximum.
bool GetPinMaxBitsPerSample(CFilterPin* pin, USHORT& bitsPerSample) {
  ULONG rate = 0;
  USHORT channels = 0;
  return GetPinAudioInfo(pin, rate, channels, bitsPerSample);
}
