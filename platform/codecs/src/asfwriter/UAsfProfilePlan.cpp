/*
 * Reads a Windows Media profile into encoder settings, stream by stream. PlanStream takes a
 * stream's type, bitrate and number and copies out its media type; PlanVideo or PlanAudio then
 * checks the format block and fills in the codec and figures. A single stream that cannot be read,
 * or is neither video nor audio, empties the whole result, so a caller never gets part of a
 * profile.
 */
#include "UAsfProfilePlan.h"

#include <algorithm>
#include <cstring>

#include "dshow/Formats.h"
#include "win32/FourCC.h"

namespace {

constexpr WORD kWmaVersion1 = 0x0160;
// The audio encoders write no less.
constexpr int64_t kLeastAudioBitrate = 24000;

// Holds one COM reference and releases it on every way out of the scope. It must not be copied,
// since both copies would release the same reference.
template <typename T>
struct TComRef {
  T* pointer = nullptr;
  ~TComRef() {
    if (pointer) pointer->Release();
  }
};

// The stream's media type in a buffer of its own; empty when it cannot be read.
std::vector<BYTE> MediaTypeOf(IWMStreamConfig* config) {
  TComRef<IWMMediaProps> props;
  DWORD size = 0;
  // The first call, without a buffer, only asks for the size, which covers the format block as
  // well as the structure.
  if (FAILED(config->QueryInterface(IID_IWMMediaProps, reinterpret_cast<void**>(&props.pointer))) ||
      FAILED(props.pointer->GetMediaType(nullptr, &size)) || size < sizeof(WM_MEDIA_TYPE))
    return {};
  std::vector<BYTE> buffer(size);
  if (FAILED(props.pointer->GetMediaType(reinterpret_cast<WM_MEDIA_TYPE*>(buffer.data()), &size))) return {};
  return buffer;
}

bool PlanVideo(const WM_MEDIA_TYPE& type, DWORD bitrate, SAsfStreamPlan& plan) {
  if (type.formattype != FORMAT_VideoInfo || type.cbFormat < sizeof(VIDEOINFOHEADER) || !type.pbFormat) return false;
  VIDEOINFOHEADER info;
  std::memcpy(&info, type.pbFormat, sizeof(info));
  // The frame time must be above zero because PlanKeyFrames divides by it.
  if (info.AvgTimePerFrame <= 0 || info.bmiHeader.biWidth <= 0 || info.bmiHeader.biHeight <= 0) return false;
  SAvVideoSettings& video = plan.videoSettings;
  video.codec = info.bmiHeader.biCompression == FourCC("WMV1") ? AV_CODEC_ID_WMV1 : AV_CODEC_ID_WMV2;
  video.width = info.bmiHeader.biWidth;
  video.height = info.bmiHeader.biHeight;
  // A frame time of 400000 units (40 ms) gives 25/1. The limit keeps both terms within an int.
  av_reduce(&video.frameRate.num, &video.frameRate.den, kUnitsPerSecond, info.AvgTimePerFrame, 1 << 30);
  video.bitrate = bitrate;
  plan.timePerFrame = info.AvgTimePerFrame;
  plan.video = true;
  return true;
}

bool PlanAudio(const WM_MEDIA_TYPE& type, DWORD bitrate, SAsfStreamPlan& plan) {
  if (type.formattype != FORMAT_WaveFormatEx || type.cbFormat < sizeof(WAVEFORMATEX) || !type.pbFormat) return false;
  WAVEFORMATEX wave;
  std::memcpy(&wave, type.pbFormat, sizeof(wave));
  if (wave.nSamplesPerSec == 0 || wave.nChannels == 0) return false;
  SAvAudioSettings& audio = plan.audioSettings;
  audio.codec = wave.wFormatTag == kWmaVersion1 ? AV_CODEC_ID_WMAV1 : AV_CODEC_ID_WMAV2;
  audio.sampleRate = static_cast<int>(wave.nSamplesPerSec);
  // A profile stream of six channels is planned as stereo, and the pin then offers two channels.
  audio.channels = std::min<int>(wave.nChannels, 2);
  // A profile asking for 16000 bits a second gets 24000; 64000 stays as it is.
  audio.bitrate = std::max<int64_t>(bitrate, kLeastAudioBitrate);
  return true;
}

void PlanKeyFrames(IWMStreamConfig* config, SAsfStreamPlan& plan) {
  TComRef<IWMVideoMediaProps> props;
  LONGLONG spacing = 0;
  // The spacing is a time and becomes a count of frames: 8 s at 40 ms a frame gives 200, and 1000
  // is the most. Without a spacing the encoder settings keep their default.
  if (SUCCEEDED(config->QueryInterface(IID_IWMVideoMediaProps, reinterpret_cast<void**>(&props.pointer))) &&
      SUCCEEDED(props.pointer->GetMaxKeyFrameSpacing(&spacing)) && spacing > 0)
    plan.videoSettings.keyFrameInterval = static_cast<int>(std::min<LONGLONG>(spacing / plan.timePerFrame, 1000));
}

bool PlanStream(IWMStreamConfig* config, SAsfStreamPlan& plan) {
  GUID type{};
  DWORD bitrate = 0;
  if (FAILED(config->GetStreamType(&type)) || FAILED(config->GetBitrate(&bitrate)) ||
      FAILED(config->GetStreamNumber(&plan.number)))
    return false;
  // The media type below is a view into this buffer, which must live until the plan is filled.
  const std::vector<BYTE> buffer = MediaTypeOf(config);
  if (buffer.empty()) return false;
  const auto& mediaType = *reinterpret_cast<const WM_MEDIA_TYPE*>(buffer.data());
  if (type == MEDIATYPE_Video) {
    if (!PlanVideo(mediaType, bitrate, plan)) return false;
    // Comes after PlanVideo, which sets the frame time it needs. A missing spacing does not fail
    // the stream.
    PlanKeyFrames(config, plan);
    return true;
  }
  return type == MEDIATYPE_Audio && PlanAudio(mediaType, bitrate, plan);
}

}  // namespace

std::vector<SAsfStreamPlan> UAsfProfilePlan::Read(IWMProfile* profile) {
  DWORD count = 0;
  if (!profile || FAILED(profile->GetStreamCount(&count))) return {};
  std::vector<SAsfStreamPlan> plans;
  for (DWORD i = 0; i < count; ++i) {
    TComRef<IWMStreamConfig> config;
    SAsfStreamPlan plan;
    if (FAILED(profile->GetStream(i, &config.pointer)) || !PlanStream(config.pointer, plan)) return {};
    plans.push_back(plan);
  }
  return plans;
}
