#pragma once
// What a pin offers: uncompressed video, PCM audio, the frame size and rate, the audio format.
// Each reads the types the pin wrapper's pin lists, in their order, and answers false for a null
// wrapper, a pin that cannot be found, or one that lists nothing.
#include <memory>

#include "mediaruntime/CFilterPin.h"
#include "win32/BitmapInfo.h"
#include "win32/WaveFormat.h"

// A media type the holder owns (deleted with DeleteMediaType).
struct SMediaTypeDeleter {
  void operator()(AM_MEDIA_TYPE* type) const { DeleteMediaType(type); }
};
using TOwnedMediaType = std::unique_ptr<AM_MEDIA_TYPE, SMediaTypeDeleter>;

// The type's audio format; null when it has none or its block is too short for one.
const WAVEFORMATEX* GetWaveFormat(const AM_MEDIA_TYPE& type);
// A video type the engine's converters take.
bool HasConvertibleVideoType(CFilterPin* pin);
// RGB, bit fields, or one of "YV12", "YUY2", "YVYU", "UYVY".
bool IsConvertibleCompression(const BITMAPINFOHEADER* header);
bool HasPcmAudioType(CFilterPin* pin);
// The first video type's frame size, frames per second (0 when the type gives no frame time) and
// picture aspect ratio (0 when unknown); false, all untouched, without a video type.
bool GetPinVideoInfo(CFilterPin* pin, USHORT& width, USHORT& height, double& frameRate, double& aspectRatio);
// The picture aspect of the first video type that says one (VIDEOINFOHEADER2: a stream whose
// pixels are not square); false, the ratio untouched, when none does.
bool GetPinPictureAspect(CFilterPin* pin, double& aspectRatio);
// The audio type with the most bits per sample beyond `bitsPerSample` (the first of equals).
bool GetPinAudioInfo(CFilterPin* pin, ULONG& sampleRate, USHORT& channels, USHORT& bitsPerSample);
// The first type's rate and channels, when it is an audio format.
bool GetPinFirstAudioInfo(CFilterPin* pin, ULONG& sampleRate, USHORT& channels);
// Raises `bitsPerSample` to the most any audio type has.
bool GetPinMaxBitsPerSample(CFilterPin* pin, USHORT& bitsPerSample);
