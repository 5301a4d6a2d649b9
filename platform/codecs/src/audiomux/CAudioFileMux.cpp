/*
 * Turns an audio stream into the bytes of a file for the filter downstream: a WAV file with its
 * header, or MPEG audio passed on unchanged. Output samples carry byte offsets as their times,
 * which lets a later sample overwrite an earlier place. StartStreaming clears the counters, the
 * first Receive sends a WAV header with a data size of zero, and the audio follows at mOffset.
 * EndOfStream sends the header once more at offset 0, now with the size counted in mDataBytes.
 */
#include "CAudioFileMux.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "dshow/ClassIds.h"
#include "dshow/Errors.h"
#include "win32/WaveFormat.h"

namespace {

constexpr LONG kBuffer = 256 * 1024;
// A WAV file's sizes are 32 bits; data past that is not written.
constexpr ULONGLONG kLargestWavData = std::numeric_limits<DWORD>::max() - 4096;

const WAVEFORMATEX* WaveFormatOf(const CMediaType& type) {
  if (*type.Type() != MEDIATYPE_Audio || *type.FormatType() != FORMAT_WaveFormatEx ||
      type.FormatLength() < sizeof(WAVEFORMATEX))
    return nullptr;
  const auto* format = reinterpret_cast<const WAVEFORMATEX*>(type.Format());
  // Header copies cbSize bytes from behind the structure, so they must lie inside the format
  // block. A block of 40 bytes allows a cbSize of up to 22, one of 18 bytes only 0. The length
  // check above keeps the subtraction from wrapping.
  return format->cbSize <= type.FormatLength() - sizeof(WAVEFORMATEX) ? format : nullptr;
}

bool IsMpegAudio(const CMediaType& type) {
  const GUID& sub = *type.Subtype();
  return *type.Type() == MEDIATYPE_Audio &&
         (sub == MEDIASUBTYPE_MP3 || sub == MEDIASUBTYPE_MPEG1AudioPayload || sub == MEDIASUBTYPE_MPEG1Payload ||
          sub == MEDIASUBTYPE_MPEG2_AUDIO);
}

void Append(std::vector<BYTE>& bytes, const void* data, std::size_t size) {
  const auto* begin = static_cast<const BYTE*>(data);
  bytes.insert(bytes.end(), begin, begin + size);
}

// The array of five holds four letters and the closing zero, which is not written.
void AppendTag(std::vector<BYTE>& bytes, const char (&tag)[5], DWORD size) {
  Append(bytes, tag, 4);
  Append(bytes, &size, sizeof size);
}

}  // namespace

CUnknown* CAudioFileMux::CreateWav(LPUNKNOWN outer, HRESULT* phr) {
  auto* mux = new (std::nothrow) CAudioFileMux(outer, EFormat::kWav);
  if (!mux) *phr = E_OUTOFMEMORY;
  return mux;
}

CUnknown* CAudioFileMux::CreateMp3(LPUNKNOWN outer, HRESULT* phr) {
  auto* mux = new (std::nothrow) CAudioFileMux(outer, EFormat::kMp3);
  if (!mux) *phr = E_OUTOFMEMORY;
  return mux;
}

CAudioFileMux::CAudioFileMux(LPUNKNOWN outer, EFormat format)
    : CTransformFilter(format == EFormat::kWav ? "Wav Mux" : "Mp3 Mux", outer,
                       format == EFormat::kWav ? CLSID_WavMux : CLSID_Mp3Mux),
      mFormat(format) {}

CBasePin* CAudioFileMux::GetPin(int n) {
  if (!MakePins<CTransformInputPin, CTransformOutputPin>(this, u"Input", u"Output")) return nullptr;
  return PinAt(n);
}

HRESULT CAudioFileMux::CheckInputType(const CMediaType* type) {
  const bool takes = mFormat == EFormat::kWav ? WaveFormatOf(*type) != nullptr : IsMpegAudio(*type);
  return takes ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CAudioFileMux::CheckTransform(const CMediaType* in, const CMediaType* out) {
  if (CheckInputType(in) != S_OK) return VFW_E_TYPE_NOT_ACCEPTED;
  return *out->Type() == MEDIATYPE_Stream ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CAudioFileMux::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) {
  // Both figures are lower bounds: a larger request already in the properties is kept.
  properties->cBuffers = std::max<LONG>(properties->cBuffers, 2);
  properties->cbBuffer = std::max(properties->cbBuffer, kBuffer);
  ALLOCATOR_PROPERTIES actual{};
  const HRESULT hr = allocator->SetProperties(properties, &actual);
  if (FAILED(hr)) return hr;
  // A buffer smaller than asked for will do, as DeliverBytes splits the data to fit. With an empty
  // one its loop would never advance.
  return actual.cbBuffer > 0 ? S_OK : E_FAIL;
}

HRESULT CAudioFileMux::GetMediaType(int position, CMediaType* type) {
  if (position < 0) return E_INVALIDARG;
  if (position > 0) return VFW_S_NO_MORE_ITEMS;
  type->SetType(&MEDIATYPE_Stream);
  type->SetSubtype(mFormat == EFormat::kWav ? &MEDIASUBTYPE_WAVE : &MEDIASUBTYPE_MPEG1Audio);
  type->SetSampleSize(1);
  return S_OK;
}

HRESULT CAudioFileMux::StartStreaming() {
  // An offset of zero is also what makes the next Receive send the header.
  mOffset = 0;
  mDataBytes = 0;
  return S_OK;
}

std::vector<BYTE> CAudioFileMux::Header(ULONGLONG dataBytes) const {
  std::vector<BYTE> header;
  if (mFormat != EFormat::kWav) return header;
  const WAVEFORMATEX* format = WaveFormatOf(m_pInput->CurrentMediaType());
  const DWORD formatSize = static_cast<DWORD>(sizeof(WAVEFORMATEX) + format->cbSize);
  // The cap lies 4096 below the largest DWORD, to leave room for the header bytes that the RIFF
  // size adds.
  const DWORD data = static_cast<DWORD>(std::min(dataBytes, kLargestWavData));
  const DWORD padding = formatSize & 1;
  // The RIFF size leaves out its own tag and size field: an 18-byte format and 1000 bytes of data
  // give 4 + 8 + 18 + 0 + 8 + 1000 = 1038, in a file of 1046 bytes.
  AppendTag(header, "RIFF", 4 + 8 + formatSize + padding + 8 + data);
  Append(header, "WAVE", 4);
  AppendTag(header, "fmt ", formatSize);
  Append(header, format, formatSize);
  // RIFF chunks start at even offsets, so an odd format block is followed by a zero byte that its
  // own size does not count.
  header.resize(header.size() + padding);
  AppendTag(header, "data", data);
  return header;
}

HRESULT CAudioFileMux::DeliverBytes(LONGLONG offset, const BYTE* data, LONG size) {
  // With buffers of 262144 bytes, 600000 bytes go out as 262144, 262144 and 75712. A size of zero
  // delivers nothing and succeeds, which is how the empty MP3 header passes.
  while (size > 0) {
    IMediaSample* sample = nullptr;
    if (const HRESULT hr = m_pOutput->GetDeliveryBuffer(&sample, nullptr, nullptr, 0); FAILED(hr))
      return DeliveryFailed(hr);
    BYTE* buffer = nullptr;
    sample->GetPointer(&buffer);
    const LONG piece = std::min(size, sample->GetSize());
    std::memcpy(buffer, data, static_cast<std::size_t>(piece));
    REFERENCE_TIME start = offset, stop = offset + piece;
    sample->SetTime(&start, &stop);
    sample->SetActualDataLength(piece);
    const HRESULT hr = m_pOutput->Deliver(sample);
    sample->Release();
    // S_FALSE from downstream is passed on as it is and ends the delivery; only real failures go
    // through DeliveryFailed.
    if (hr != S_OK) return FAILED(hr) ? DeliveryFailed(hr) : hr;
    offset += piece;
    data += piece;
    size -= piece;
  }
  return S_OK;
}

HRESULT CAudioFileMux::Receive(IMediaSample* sample) {
  if (mOffset == 0) {
    // The header's length depends on the format alone, not on the data size, so the final header
    // covers exactly these bytes.
    const std::vector<BYTE> header = Header(0);
    if (const HRESULT hr = DeliverBytes(0, header.data(), static_cast<LONG>(header.size())); hr != S_OK) return hr;
    mOffset = static_cast<LONGLONG>(header.size());
  }
  BYTE* data = nullptr;
  sample->GetPointer(&data);
  LONG length = sample->GetActualDataLength();
  // Once the largest size is reached the length becomes 0, and further samples are accepted but
  // not written. mDataBytes never passes the limit, so the difference cannot wrap.
  if (mFormat == EFormat::kWav)
    length = static_cast<LONG>(std::min<ULONGLONG>(static_cast<ULONGLONG>(length), kLargestWavData - mDataBytes));
  if (const HRESULT hr = DeliverBytes(mOffset, data, length); hr != S_OK) return hr;
  mOffset += length;
  mDataBytes += static_cast<ULONGLONG>(length);
  return S_OK;
}

HRESULT CAudioFileMux::EndOfStream() {
  if (mFormat == EFormat::kWav && m_pOutput->IsConnected()) {
    const std::vector<BYTE> header = Header(mDataBytes);
    // Only a failure holds back the end of the stream; S_FALSE does not. If no sample ever came,
    // this is the first header sent, and the file is a WAV without data.
    if (const HRESULT hr = DeliverBytes(0, header.data(), static_cast<LONG>(header.size())); FAILED(hr)) return hr;
  }
  return CTransformFilter::EndOfStream();
}
