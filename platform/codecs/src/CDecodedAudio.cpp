/*
 * Turns decoded audio frames into interleaved PCM samples of the connected type. SetInput records
 * the stream's rate and channels, from which the offers are built, and SetOutput fixes the PCM
 * format that buffer sizing, conversion and delivery share. During streaming PacketIn notes
 * whether the packet is dual mono, and Deliver converts each frame into mConverted, applies the
 * dual mode there and copies the result out in pieces that fit the buffers.
 */
#include "CDecodedAudio.h"

#include <algorithm>
#include <cstring>

#include "avlayer/UAvMediaTypes.h"
#include "dshow/Codecs.h"
#include "dshow/Errors.h"

namespace {

constexpr DWORD kRates[] = {8000, 11025, 16000, 22050, 32000, 44100, 48000};
// A quarter of a second per buffer, at least 64 KiB; at most that of the largest PCM taken (768 kHz,
// eight channels of 16 bits), as video buffers are bounded by the largest picture.
constexpr LONG kMinBuffer = 64 * 1024;
constexpr LONG kMaxBuffer = 4 << 20;

// The channel mode of an MPEG audio frame header is dual channel.
bool IsDualChannelHeader(const BYTE* data, int size) {
  // The first eleven bits must be the frame sync, and the top two bits of the fourth byte are the
  // channel mode: 0x80 to 0xBF there mean dual channel.
  return size >= 4 && data[0] == 0xFF && (data[1] & 0xE0) == 0xE0 && (data[3] >> 6) == 2;
}

}  // namespace

void CDecodedAudio::SetInput(const AVCodecContext& context, const AM_MEDIA_TYPE&) {
  mRate = static_cast<DWORD>(context.sample_rate);
  // The clamp keeps block sizes above zero even when the decoder reports no channels.
  mChannels = static_cast<WORD>(std::clamp(context.ch_layout.nb_channels, 1, 8));
}

std::vector<CDecodedAudio::SPcm> CDecodedAudio::Offers() const {
  std::vector<SPcm> offers;
  if (mRate == 0) return offers;
  offers.push_back({mRate, mChannels, 16});
  if (!mChoices) return offers;
  offers.push_back({mRate, mChannels, 8});
  // The stream's own rate and channel count are skipped because both sizes were added above. A
  // 44100 Hz stereo stream gets 2 + 28 - 2 = 28 offers.
  for (DWORD rate : kRates)
    for (WORD channels : {WORD{2}, WORD{1}})
      for (WORD bits : {WORD{16}, WORD{8}})
        if (rate != mRate || channels != mChannels) offers.push_back({rate, channels, bits});
  return offers;
}

HRESULT CDecodedAudio::GetMediaType(int position, CMediaType* type) const {
  const std::vector<SPcm> offers = Offers();
  if (position >= static_cast<int>(offers.size())) return VFW_S_NO_MORE_ITEMS;
  UAvMediaTypes::BuildPcmType(offers[position].rate, offers[position].channels, offers[position].bits, type);
  return S_OK;
}

// Any PCM type that can be read is accepted, also one that Offers does not list.
HRESULT CDecodedAudio::CheckOutput(const CMediaType& type) const {
  DWORD rate = 0;
  WORD channels = 0, bits = 0;
  return UAvMediaTypes::ReadPcmType(type, &rate, &channels, &bits) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

void CDecodedAudio::SetOutput(const CMediaType& type) {
  if (!UAvMediaTypes::ReadPcmType(type, &mOutput.rate, &mOutput.channels, &mOutput.bits)) return;
  mConverter.SetOutput(mOutput.rate, mOutput.channels, mOutput.bits);
}

void CDecodedAudio::BufferNeeds(ALLOCATOR_PROPERTIES* properties) const {
  // Computed in 64 bits so that a large format cannot overflow before the clamp. 48 kHz stereo at
  // 16 bits gives 48000 bytes and is raised to 65536; 768 kHz with eight channels gives 3072000
  // and stays below the upper bound.
  const int64_t quarter = int64_t{mOutput.rate} * mOutput.channels * (mOutput.bits / 8) / 4;
  properties->cBuffers = std::max<LONG>(properties->cBuffers, 4);
  properties->cbBuffer = static_cast<LONG>(std::clamp<int64_t>(quarter, kMinBuffer, kMaxBuffer));
  if (properties->cbAlign < 1) properties->cbAlign = 1;
}

std::optional<int64_t> CDecodedAudio::PacketIn(std::optional<REFERENCE_TIME> start, const BYTE* data, int size) {
  mDualChannel = IsDualChannelHeader(data, size);
  return start;
}

void CDecodedAudio::ApplyDualMode(BYTE* data, int bytes) const {
  // The mode is atomic and can change during the call; reading it once keeps one setting for the
  // whole buffer.
  const ULONG mode = mDualMode;
  if (!mDualChannel || mOutput.channels != 2 || mode == AM_MPEG_AUDIO_DUAL_MERGE) return;
  const int sampleBytes = mOutput.bits / 8;
  // With 16-bit samples, left copies bytes 0-1 of each four-byte block over bytes 2-3, and right
  // copies 2-3 over 0-1.
  const int from = mode == AM_MPEG_AUDIO_DUAL_LEFT ? 0 : sampleBytes;
  const int to = sampleBytes - from;
  for (int at = 0; at + 2 * sampleBytes <= bytes; at += 2 * sampleBytes) memcpy(data + at + to, data + at + from, sampleBytes);
}

HRESULT CDecodedAudio::Deliver(AVFrame& frame, CBaseOutputPin& output, bool discontinuity) {
  if (mOutput.rate == 0) return VFW_E_NOT_CONNECTED;
  const int room = mConverter.MaxOutputBytes(frame);
  if (room <= 0) return S_OK;
  if (mConverted.size() < static_cast<size_t>(room)) mConverted.resize(room);
  std::optional<REFERENCE_TIME> frameStart;
  if (frame.pts != AV_NOPTS_VALUE) frameStart = frame.pts;
  REFERENCE_TIME start = 0, stop = 0;
  const int bytes = mConverter.Convert(frame, frameStart, mConverted.data(), room, &start, &stop);
  if (bytes < 0) return VFW_E_TYPE_NOT_ACCEPTED;
  ApplyDualMode(mConverted.data(), bytes);
  // A frame larger than a buffer goes out in pieces, each with its share of the time.
  const int blockAlign = mOutput.channels * (mOutput.bits / 8);
  const double unitsPerByte = bytes > 0 ? static_cast<double>(stop - start) / bytes : 0;
  for (int done = 0; done < bytes;) {
    IMediaSample* sample = nullptr;
    if (const HRESULT hr = output.GetDeliveryBuffer(&sample, nullptr, nullptr, 0); FAILED(hr)) return hr;
    // Rounded down to whole blocks so that a piece never splits the channels of one sample. With
    // four-byte blocks and 65536-byte buffers, 100000 bytes go out as 65536 and 34464.
    const int piece = std::min(bytes - done, sample->GetSize() / blockAlign * blockAlign);
    REFERENCE_TIME pieceStart = start + static_cast<REFERENCE_TIME>(done * unitsPerByte);
    // The last piece takes the frame's exact stop, so rounding in the shares leaves no gap before
    // the next frame.
    REFERENCE_TIME pieceStop = done + piece == bytes ? stop : start + static_cast<REFERENCE_TIME>((done + piece) * unitsPerByte);
    // A buffer smaller than one block would make no progress, so it ends the loop with an error.
    HRESULT hr = piece > 0 ? S_OK : VFW_E_BUFFER_OVERFLOW;
    // A piece that ends at or before 0 is preroll: it is not delivered, but its bytes still count
    // as done. One that straddles 0 goes out with its negative start.
    if (hr == S_OK && pieceStop > 0) {
      BYTE* buffer = nullptr;
      sample->GetPointer(&buffer);
      memcpy(buffer, mConverted.data() + done, piece);
      sample->SetActualDataLength(piece);
      sample->SetTime(&pieceStart, &pieceStop);
      sample->SetSyncPoint(TRUE);
      sample->SetDiscontinuity(discontinuity && done == 0 ? TRUE : FALSE);
      hr = output.Deliver(sample);
    }
    sample->Release();
    // S_FALSE from downstream also stops the frame, and the caller gets that result unchanged.
    if (hr != S_OK) return hr;
    done += piece;
  }
  return S_OK;
}

void CDecodedAudio::Reset() { mConverter.Reset(std::nullopt); }
