/*
 * Holds the values of one stream and converts its format to and from the WM_MEDIA_TYPE layout, a
 * fixed record followed by a format block. Simple properties are checked and stored one at a time.
 * A media type is read into a copy of the stream, checked as a whole and only then stored. Passing
 * the setters here does not make a stream fit for a profile; IsUsableStream decides that when the
 * profile takes it in.
 */
#include "CWmfStreamConfig.h"

#include <cstring>

#include "UWmfText.h"
#include "dshow/Formats.h"

namespace {

template <typename T>
HRESULT Put(T* out, const T& value) {
  if (!out) return E_POINTER;
  *out = value;
  return S_OK;
}

// Must agree with what the two Write functions emit, because GetMediaType sizes the caller's
// buffer by it. Audio with 10 codec bytes needs sizeof(WAVEFORMATEX) + 10.
std::size_t FormatSize(const SWmStream& stream) {
  return stream.IsVideo() ? sizeof(VIDEOINFOHEADER) : sizeof(WAVEFORMATEX) + stream.audio.codecData.size();
}

void WriteVideoFormat(const SWmStream& stream, BYTE* block) {
  const SWmVideoFormat& video = stream.video;
  // Zeroed first, so header fields not set below, such as the image size, go out as 0.
  VIDEOINFOHEADER info{};
  info.rcSource = {0, 0, video.width, video.height};
  info.rcTarget = info.rcSource;
  info.dwBitRate = stream.bitrate;
  info.AvgTimePerFrame = video.timePerFrame;
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = video.width;
  info.bmiHeader.biHeight = video.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = video.bitCount;
  info.bmiHeader.biCompression = video.fourCC;
  // Built in a local record and copied as bytes, so the block needs no particular alignment.
  std::memcpy(block, &info, sizeof(info));
}

void WriteAudioFormat(const SWmStream& stream, BYTE* block) {
  const SWmAudioFormat& audio = stream.audio;
  const WAVEFORMATEX wave{audio.formatTag,  audio.channels,      audio.samplesPerSec,
                          audio.avgBytesPerSec, audio.blockAlign, audio.bitsPerSample,
                          static_cast<WORD>(audio.codecData.size())};
  std::memcpy(block, &wave, sizeof(wave));
  // An empty vector may return a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (!audio.codecData.empty()) std::memcpy(block + sizeof(wave), audio.codecData.data(), audio.codecData.size());
}

bool ReadVideoFormat(const WM_MEDIA_TYPE& type, SWmStream& stream) {
  // The size is checked before the copy below, which reads a full header from pbFormat.
  // SetMediaType has already ruled out a null pbFormat.
  if (type.formattype != FORMAT_VideoInfo || type.cbFormat < sizeof(VIDEOINFOHEADER)) return false;
  VIDEOINFOHEADER info;
  std::memcpy(&info, type.pbFormat, sizeof(info));
  stream.video.width = info.bmiHeader.biWidth;
  stream.video.height = info.bmiHeader.biHeight;
  stream.video.timePerFrame = info.AvgTimePerFrame;
  stream.video.bitCount = info.bmiHeader.biBitCount;
  stream.video.fourCC = info.bmiHeader.biCompression;
  // The codec is stated twice, as subtype and as compression code, and both must agree because
  // only the code is stored.
  return type.subtype == FourCCGuid(stream.video.fourCC);
}

bool ReadAudioFormat(const WM_MEDIA_TYPE& type, SWmStream& stream) {
  if (type.formattype != FORMAT_WaveFormatEx || type.cbFormat < sizeof(WAVEFORMATEX)) return false;
  WAVEFORMATEX wave;
  std::memcpy(&wave, type.pbFormat, sizeof(wave));
  // cbSize comes from the caller and must fit in the block before that many codec bytes are read.
  // With cbSize 10, a block of sizeof(WAVEFORMATEX) + 9 is refused; spare bytes at the end are
  // ignored.
  if (sizeof(WAVEFORMATEX) + wave.cbSize > type.cbFormat) return false;
  SWmAudioFormat& audio = stream.audio;
  audio = {wave.wFormatTag, wave.nChannels, wave.nSamplesPerSec, wave.nAvgBytesPerSec, wave.nBlockAlign,
           wave.wBitsPerSample, {type.pbFormat + sizeof(wave), type.pbFormat + sizeof(wave) + wave.cbSize}};
  return type.subtype == FourCCGuid(audio.formatTag);
}

}  // namespace

HRESULT CWmfStreamConfig::QueryInterface(REFIID iid, void** object) {
  IUnknown* found = nullptr;
  // An audio stream answers IWMMediaProps but not IWMVideoMediaProps. The answer stays the same
  // for the object's life, as no method changes the major type.
  if (iid == IID_IUnknown || iid == IID_IWMStreamConfig)
    found = static_cast<IWMStreamConfig*>(this);
  else if (iid == IID_IWMMediaProps || (iid == IID_IWMVideoMediaProps && mStream.IsVideo()))
    found = static_cast<IWMVideoMediaProps*>(this);
  else if (iid == IID_IWmfStreamData)
    found = static_cast<IWmfStreamData*>(this);
  return Answer(found, object);
}

HRESULT CWmfStreamConfig::GetStreamType(GUID* type) { return Put(type, mStream.majorType); }
HRESULT CWmfStreamConfig::GetType(GUID* type) { return Put(type, mStream.majorType); }
HRESULT CWmfStreamConfig::GetStreamNumber(WORD* number) { return Put(number, mStream.number); }

HRESULT CWmfStreamConfig::SetStreamNumber(WORD number) {
  // Whether the number is already taken is not known here; the profile checks that in AddStream.
  if (number < kWmFirstStreamNumber || number > kWmLastStreamNumber) return E_INVALIDARG;
  mStream.number = number;
  return S_OK;
}

HRESULT CWmfStreamConfig::GetStreamName(WCHAR* name, WORD* length) { return CopyOutText(mStream.name, name, length); }
HRESULT CWmfStreamConfig::GetConnectionName(WCHAR* name, WORD* length) {
  return CopyOutText(mStream.connection, name, length);
}

HRESULT CWmfStreamConfig::SetStreamName(const WCHAR* name) {
  if (!IsStorableText(name)) return E_INVALIDARG;
  mStream.name = WideToUtf8(name);
  return S_OK;
}

HRESULT CWmfStreamConfig::SetConnectionName(const WCHAR* name) {
  if (!IsStorableText(name)) return E_INVALIDARG;
  mStream.connection = WideToUtf8(name);
  return S_OK;
}

HRESULT CWmfStreamConfig::GetBitrate(DWORD* bitrate) { return Put(bitrate, mStream.bitrate); }
HRESULT CWmfStreamConfig::SetBitrate(DWORD bitrate) {
  // Only zero is refused here. The upper limit of 100,000,000 applies when a profile takes the
  // stream.
  if (bitrate == 0) return E_INVALIDARG;
  mStream.bitrate = bitrate;
  return S_OK;
}

HRESULT CWmfStreamConfig::GetBufferWindow(DWORD* milliseconds) { return Put(milliseconds, mStream.bufferWindow); }
HRESULT CWmfStreamConfig::SetBufferWindow(DWORD milliseconds) {
  mStream.bufferWindow = milliseconds;
  return S_OK;
}

HRESULT CWmfStreamConfig::GetMediaType(WM_MEDIA_TYPE* type, DWORD* size) {
  if (!size) return E_POINTER;
  const std::size_t formatSize = FormatSize(mStream);
  const DWORD needed = static_cast<DWORD>(sizeof(WM_MEDIA_TYPE) + formatSize);
  // A null type asks for the size alone, so callers usually call twice: once to learn the size,
  // once with a buffer that large.
  if (!type) return Put(size, needed);
  if (*size < needed) {
    *size = needed;
    return ASF_E_BUFFERTOOSMALL;
  }
  // The format block lies directly behind the record in the caller's one buffer. pbFormat points
  // into that buffer, so it needs no separate release, but it goes stale if the buffer is moved or
  // freed.
  BYTE* block = reinterpret_cast<BYTE*>(type) + sizeof(WM_MEDIA_TYPE);
  *type = {};
  type->majortype = mStream.majorType;
  type->subtype = FourCCGuid(mStream.IsVideo() ? mStream.video.fourCC : mStream.audio.formatTag);
  type->bFixedSizeSamples = mStream.IsVideo() ? FALSE : TRUE;
  type->bTemporalCompression = mStream.IsVideo() ? TRUE : FALSE;
  type->lSampleSize = mStream.IsVideo() ? 0 : mStream.audio.blockAlign;
  type->formattype = mStream.IsVideo() ? FORMAT_VideoInfo : FORMAT_WaveFormatEx;
  type->cbFormat = static_cast<ULONG>(formatSize);
  type->pbFormat = block;
  if (mStream.IsVideo())
    WriteVideoFormat(mStream, block);
  else
    WriteAudioFormat(mStream, block);
  *size = needed;
  return S_OK;
}

HRESULT CWmfStreamConfig::SetMediaType(WM_MEDIA_TYPE* type) {
  if (!type) return E_POINTER;
  if (type->majortype != mStream.majorType || !type->pbFormat) return E_INVALIDARG;
  // Work on a copy, so a type that fails halfway through reading or in IsUsableFormat leaves the
  // stream as it was. Number, names, bitrate and encoder settings carry over from the old values.
  SWmStream changed = mStream;
  const bool read = changed.IsVideo() ? ReadVideoFormat(*type, changed) : ReadAudioFormat(*type, changed);
  if (!read || !IsUsableFormat(changed)) return E_INVALIDARG;
  mStream = std::move(changed);
  return S_OK;
}

HRESULT CWmfStreamConfig::GetMaxKeyFrameSpacing(LONGLONG* spacing) { return Put(spacing, mStream.video.maxKeyFrameSpacing); }
HRESULT CWmfStreamConfig::SetMaxKeyFrameSpacing(LONGLONG spacing) {
  // Counted in the same units as the frame time, kUnitsPerSecond to a second; 0 is accepted.
  if (spacing < 0) return E_INVALIDARG;
  mStream.video.maxKeyFrameSpacing = spacing;
  return S_OK;
}

HRESULT CWmfStreamConfig::GetQuality(DWORD* quality) { return Put(quality, mStream.video.quality); }
HRESULT CWmfStreamConfig::SetQuality(DWORD quality) {
  if (quality > 100) return E_INVALIDARG;
  mStream.video.quality = quality;
  return S_OK;
}
