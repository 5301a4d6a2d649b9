/*
 * Translates between FFmpeg's stream descriptions and DirectShow media types, in both directions.
 * StreamType and EncodedType bring a stream or an encoder to the same AVCodecParameters form, from
 * which VideoType or AudioType builds the format block; CodecParameters goes the other way and
 * reads such a block back. Codec setup data travels directly behind the fixed header, and its
 * length is in biSize for video and in cbSize for audio. Blocks that are read are checked against
 * cbFormat before their fields are used. Plain PCM also has a direct pair, BuildPcmType and
 * ReadPcmType, that needs no codec parameters.
 */
#include "avlayer/UAvMediaTypes.h"

#include <cstring>

#include "avlayer/UAvCodecTags.h"
#include "avlayer/UAvTime.h"
#include "avlayer/UPixelLayouts.h"
#include "avlayer/USaturated.h"
#include "dshow/Formats.h"

namespace {

// Extradata beyond this is not a codec's setup but a broken header.
constexpr ULONG kMaxExtradata = 1 << 20;

// Gives `parameters` its own copy of the setup data, to be freed with them. The old extradata
// pointer is overwritten, not freed, so they should come in without one. No data is a success and
// leaves the fields alone; too much data or no memory is a failure.
bool CopyExtradata(const BYTE* data, ULONG length, AVCodecParameters* parameters) {
  if (length == 0) return true;
  if (length > kMaxExtradata) return false;
  // FFmpeg's bit readers may run past the end of the data, so it needs this padding, and
  // av_mallocz makes it zero.
  parameters->extradata = static_cast<uint8_t*>(av_mallocz(length + AV_INPUT_BUFFER_PADDING_SIZE));
  if (!parameters->extradata) return false;
  memcpy(parameters->extradata, data, length);
  parameters->extradata_size = static_cast<int>(length);
  return true;
}

// PCM of more than two channels, more than 16 bits or more than 48 kHz is described with
// WAVEFORMATEXTENSIBLE and a channel mask; other PCM with WAVEFORMATEX.
bool NeedsExtensible(DWORD rate, WORD channels, WORD bits) { return channels > 2 || bits > 16 || rate > 48000; }

// The PCM format block into `type` (subtype PCM); `mask` is the channels' speaker bits (0: the
// usual ones for the count).
void FillPcm(DWORD rate, WORD channels, WORD bits, DWORD mask, CMediaType* type) {
  const bool extensible = NeedsExtensible(rate, channels, bits);
  type->ResetFormatBuffer();
  BYTE* block = type->AllocFormatBuffer(extensible ? sizeof(WAVEFORMATEXTENSIBLE) : sizeof(WAVEFORMATEX));
  type->SetType(&MEDIATYPE_Audio);
  type->SetSubtype(&MEDIASUBTYPE_PCM);
  type->SetFormatType(&FORMAT_WaveFormatEx);
  type->SetTemporalCompression(FALSE);
  // Bits are rounded up to whole bytes per sample: 6 channels of 24 bits take 6 * 3 = 18 bytes,
  // and 20 bits would take the same.
  const WORD blockAlign = static_cast<WORD>(channels * ((bits + 7) / 8));
  type->SetSampleSize(blockAlign);
  // The other fields of the type are set even when the allocation failed; AudioType notices the
  // failure by the missing format block.
  if (!block) return;
  auto* format = reinterpret_cast<WAVEFORMATEX*>(block);
  format->wFormatTag = extensible ? WAVE_FORMAT_EXTENSIBLE : WAVE_FORMAT_PCM;
  format->nChannels = channels;
  format->nSamplesPerSec = rate;
  format->wBitsPerSample = bits;
  format->nBlockAlign = blockAlign;
  // Multiplied in 64 bits, so that a large rate is limited to the field's range instead of
  // wrapping round. 48000 Hz with 18-byte blocks gives 864000.
  format->nAvgBytesPerSec = USaturated::Dword(int64_t{rate} * blockAlign);
  // The bytes beyond the WAVEFORMATEX: 40 - 18 = 22 for the extensible form.
  format->cbSize = extensible ? sizeof(WAVEFORMATEXTENSIBLE) - sizeof(WAVEFORMATEX) : 0;
  if (!extensible) return;
  auto* wide = reinterpret_cast<WAVEFORMATEXTENSIBLE*>(block);
  // No mask was given: take FFmpeg's default layout for the count. A count without a native layout
  // keeps 0, which assigns no speakers.
  if (!mask) {
    AVChannelLayout layout{};
    av_channel_layout_default(&layout, channels);
    mask = layout.order == AV_CHANNEL_ORDER_NATIVE ? static_cast<DWORD>(layout.u.mask) : 0;
  }
  wide->Samples.wValidBitsPerSample = bits;
  wide->dwChannelMask = mask;  // FFmpeg's channel bits are the speaker bits
  wide->SubFormat = KSDATAFORMAT_SUBTYPE_PCM;
}

// The tag a format block stands for: an extensible block's sub-format tag.
WORD TagOf(const AM_MEDIA_TYPE& type) {
  // Callers must have checked that the block holds at least a WAVEFORMATEX. An extensible tag on a
  // block too short for the sub-format is returned as it is.
  const auto* format = reinterpret_cast<const WAVEFORMATEX*>(type.pbFormat);
  if (format->wFormatTag != WAVE_FORMAT_EXTENSIBLE || type.cbFormat < sizeof(WAVEFORMATEXTENSIBLE))
    return format->wFormatTag;
  const GUID& sub = reinterpret_cast<const WAVEFORMATEXTENSIBLE*>(type.pbFormat)->SubFormat;
  // A sub-format made from a tag has that tag in Data1, so the PCM sub-format gives 1. Other GUIDs
  // give 0, no tag.
  return UAvCodecTags::IsFourCCSubtype(sub) && sub.Data1 <= 0xFFFF ? static_cast<WORD>(sub.Data1) : 0;
}

// The PCM tags name a family; the sample size picks its member.
AVCodecID PcmBySize(AVCodecID codec, WORD bits) {
  // The tag lookup finds 16-bit PCM for the integer tag and 32-bit for the float tag, whatever the
  // real size. Sizes not listed here keep the codec that was found.
  if (codec == AV_CODEC_ID_PCM_S16LE) {
    if (bits == 8) return AV_CODEC_ID_PCM_U8;
    if (bits == 24) return AV_CODEC_ID_PCM_S24LE;
    if (bits == 32) return AV_CODEC_ID_PCM_S32LE;
  }
  if (codec == AV_CODEC_ID_PCM_F32LE && bits == 64) return AV_CODEC_ID_PCM_F64LE;
  return codec;
}

// Uncompressed RGB (BI_RGB) needs no decoder: its type is the layout's own. libavformat marks
// rows stored bottom-up by "BottomUp" at the end of the setup data; the others are top-down.
bool RgbType(const AVCodecParameters& codec, AVRational rate, CMediaType* type) {
  const SPixelLayout* layout = UPixelLayouts::FindRgb(static_cast<WORD>(codec.bits_per_coded_sample));
  if (!layout || !UPixelLayouts::IsPictureSize(codec.width, codec.height)) return false;
  constexpr char kBottomUp[] = "BottomUp";
  // sizeof counts the closing zero, so the last 9 bytes must be the word and its zero; shorter
  // setup data cannot match and means top-down.
  const bool bottomUp = codec.extradata_size >= static_cast<int>(sizeof kBottomUp) &&
                        !memcmp(codec.extradata + codec.extradata_size - sizeof kBottomUp, kBottomUp, sizeof kBottomUp);
  // In a bitmap header a positive height means bottom-up rows and a negative one top-down.
  UPixelLayouts::BuildType(*layout, codec.width, bottomUp ? codec.height : -codec.height, UAvTime::FrameTime(rate),
                           type);
  // BuildType's result is judged by whether the type now has a format block.
  return type->Format() != nullptr;
}

// The fields that both video headers share, in the order of both; the bitmap header follows them.
template <typename Header>
void FillVideoHeader(const AVCodecParameters& codec, AVRational rate, DWORD fourCC, ULONG extra, Header* info) {
  info->rcSource = {0, 0, codec.width, codec.height};
  info->rcTarget = info->rcSource;
  // A bitrate that is unknown or does not fit the 32-bit field is written as 0.
  info->dwBitRate = static_cast<DWORD>(codec.bit_rate > 0 && codec.bit_rate < 0xFFFFFFFFll ? codec.bit_rate : 0);
  info->AvgTimePerFrame = UAvTime::FrameTime(rate);
  BITMAPINFOHEADER& header = info->bmiHeader;
  // The setup data is counted in biSize; VideoParameters relies on this to find its length again.
  header.biSize = sizeof(BITMAPINFOHEADER) + extra;
  header.biWidth = codec.width;
  header.biHeight = codec.height;
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(codec.bits_per_coded_sample > 0 ? codec.bits_per_coded_sample : 24);
  header.biCompression = fourCC;
  // Sides of at most 2^14 and a 16-bit count: within 64 bits.
  header.biSizeImage = USaturated::Dword(int64_t{codec.width} * codec.height * header.biBitCount / 8);
  // The bitmap header is the last member of both video headers, so the setup data lands right
  // behind it. The caller's block must have `extra` bytes of room there.
  if (extra) memcpy(info + 1, codec.extradata, extra);
}

bool VideoType(const AVCodecParameters& codec, AVRational rate, AVRational sampleAspect, CMediaType* type) {
  // Raw video with tag 0 (BI_RGB) has no FourCC to look up, so it must branch off before the
  // FourCC test below.
  if (codec.codec_id == AV_CODEC_ID_RAWVIDEO && codec.codec_tag == BI_RGB) return RgbType(codec, rate, type);
  const DWORD fourCC = UAvCodecTags::VideoFourCC(codec);
  if (!fourCC || codec.height < 0 || !UPixelLayouts::IsPictureSize(codec.width, codec.height)) return false;
  const ULONG extra = codec.extradata_size > 0 ? static_cast<ULONG>(codec.extradata_size) : 0;
  // Square pixels (or none said) keep the plain header that every filter reads.
  const bool square = sampleAspect.num <= 0 || sampleAspect.den <= 0 || sampleAspect.num == sampleAspect.den;
  // Only the larger header has fields for the picture's aspect.
  const ULONG header = square ? sizeof(VIDEOINFOHEADER) : sizeof(VIDEOINFOHEADER2);
  type->ResetFormatBuffer();
  BYTE* block = type->AllocFormatBuffer(header + extra);
  if (!block) return false;
  const GUID subtype = FourCCGuid(fourCC);
  type->SetType(&MEDIATYPE_Video);
  type->SetSubtype(&subtype);
  type->SetFormatType(square ? &FORMAT_VideoInfo : &FORMAT_VideoInfo2);
  type->SetTemporalCompression(TRUE);
  // Compressed pictures differ in length, so no fixed sample size is promised.
  type->SetVariableSize();
  if (square) {
    FillVideoHeader(codec, rate, fourCC, extra, reinterpret_cast<VIDEOINFOHEADER*>(block));
    return true;
  }
  auto* info = reinterpret_cast<VIDEOINFOHEADER2*>(block);
  FillVideoHeader(codec, rate, fourCC, extra, info);
  AVRational aspect{};
  // The header wants the shape of the whole picture, not of a pixel. For 720x576 with 16:15
  // pixels, 720 * 16 = 11520 to 576 * 15 = 8640 reduces to 4:3. The products are made in 64 bits,
  // and the limit keeps both terms small.
  av_reduce(&aspect.num, &aspect.den, int64_t{codec.width} * sampleAspect.num, int64_t{codec.height} * sampleAspect.den,
            1 << 16);
  info->dwPictAspectRatioX = static_cast<DWORD>(aspect.num);
  info->dwPictAspectRatioY = static_cast<DWORD>(aspect.den);
  return true;
}

bool AudioType(const AVCodecParameters& codec, CMediaType* type) {
  const WORD tag = UAvCodecTags::AudioFormatTag(codec);
  const int channels = codec.ch_layout.nb_channels;
  // Checked before anything is written, so a codec without a format tag or with an unusable rate
  // or channel count leaves the type as it was.
  if (!tag || channels <= 0 || codec.sample_rate <= 0 || codec.sample_rate > UAvMediaTypes::kMaxSampleRate) return false;
  const int bits = codec.bits_per_coded_sample;
  // PCM that a plain WAVEFORMATEX does not describe well is handed to FillPcm. 16-bit stereo at
  // 48000 Hz stays here; 24-bit stereo goes there.
  if (tag == WAVE_FORMAT_PCM && NeedsExtensible(codec.sample_rate, channels, bits)) {
    // Only a native layout has a mask of speaker bits; for others 0 lets FillPcm choose by the
    // channel count.
    const DWORD mask = codec.ch_layout.order == AV_CHANNEL_ORDER_NATIVE ? static_cast<DWORD>(codec.ch_layout.u.mask) : 0;
    FillPcm(codec.sample_rate, static_cast<WORD>(channels), static_cast<WORD>(bits), mask, type);
    return type->Format() != nullptr;
  }
  const ULONG extra = codec.extradata_size > 0 ? static_cast<ULONG>(codec.extradata_size) : 0;
  // cbSize has 16 bits and could not state a greater length.
  if (extra > 0xFFFF) return false;
  type->ResetFormatBuffer();
  auto* format = reinterpret_cast<WAVEFORMATEX*>(type->AllocFormatBuffer(sizeof(WAVEFORMATEX) + extra));
  if (!format) return false;
  const GUID subtype = FourCCGuid(tag);
  type->SetType(&MEDIATYPE_Audio);
  type->SetSubtype(&subtype);
  type->SetFormatType(&FORMAT_WaveFormatEx);
  format->wFormatTag = tag;
  format->nChannels = static_cast<WORD>(channels);
  format->nSamplesPerSec = static_cast<DWORD>(codec.sample_rate);
  format->wBitsPerSample = static_cast<WORD>(bits > 0 ? bits : 0);
  // Without a block size from the codec, a block is one sample of all channels, 2 * 2 = 4 bytes
  // for 16-bit stereo. With no sample size either it is 1, so the field is not 0.
  format->nBlockAlign = static_cast<WORD>(codec.block_align > 0 ? codec.block_align
                                          : bits > 0        ? channels * ((bits + 7) / 8)
                                                            : 1);
  // Without a bitrate: blocks of a fixed count of samples (ADPCM), else one block per sample.
  const int64_t samplesPerBlock = codec.frame_size > 0 ? codec.frame_size : 1;
  // Blocks of 1024 bytes with 2048 samples each at 48000 Hz give 1024 * 48000 / 2048 = 24000 bytes
  // per second. With no frame size, 4-byte blocks at that rate give 192000.
  format->nAvgBytesPerSec = USaturated::Dword(
      codec.bit_rate > 0 ? codec.bit_rate / 8 : format->nBlockAlign * int64_t{codec.sample_rate} / samplesPerBlock);
  format->cbSize = static_cast<WORD>(extra);
  if (extra) memcpy(format + 1, codec.extradata, extra);
  // Uncompressed samples all have the block's size; the packets of other codecs may vary.
  if (tag == WAVE_FORMAT_PCM) type->SetSampleSize(format->nBlockAlign);
  else type->SetVariableSize();
  return true;
}

bool VideoParameters(const AM_MEDIA_TYPE& type, AVCodecParameters* parameters) {
  const BITMAPINFOHEADER* header = nullptr;
  ULONG headerOffset = 0;
  if (type.formattype == FORMAT_VideoInfo && type.cbFormat >= sizeof(VIDEOINFOHEADER))
    headerOffset = offsetof(VIDEOINFOHEADER, bmiHeader);
  else if (type.formattype == FORMAT_VideoInfo2 && type.cbFormat >= sizeof(VIDEOINFOHEADER2))
    headerOffset = offsetof(VIDEOINFOHEADER2, bmiHeader);
  else
    return false;
  // Within the block: each branch above has checked cbFormat against the whole header it belongs
  // to.
  header = reinterpret_cast<const BITMAPINFOHEADER*>(type.pbFormat + headerOffset);
  AVCodecID codec = UAvCodecTags::CodecOfSubtype(type.majortype, type.subtype);
  // The subtype decides; the header's own code serves when the subtype names no known codec.
  if (codec == AV_CODEC_ID_NONE) codec = UAvCodecTags::VideoCodec(header->biCompression);
  if (codec == AV_CODEC_ID_NONE || !UPixelLayouts::IsPictureSize(header->biWidth, header->biHeight)) return false;
  parameters->codec_type = AVMEDIA_TYPE_VIDEO;
  parameters->codec_id = codec;
  parameters->codec_tag = header->biCompression;
  parameters->width = header->biWidth;
  // The sign only tells the row order, while FFmpeg wants the plain count of rows. The size check
  // above has already seen the signed value.
  parameters->height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
  parameters->bits_per_coded_sample = header->biBitCount;
  // Setup data follows the bitmap header, within what biSize and the block both cover.
  const ULONG headerEnd = headerOffset + sizeof(BITMAPINFOHEADER);
  // With a VIDEOINFOHEADER the bitmap header starts at byte 48 and ends at 88. If biSize is 60 the
  // declared end is 108; in a block of 100 bytes the end becomes 100, and 12 bytes are copied. A
  // biSize of 40 or less gives no setup data, and so does one so large that the sum wraps round.
  const ULONG declaredEnd = headerOffset + header->biSize;
  const ULONG end = declaredEnd < type.cbFormat ? declaredEnd : type.cbFormat;
  return CopyExtradata(type.pbFormat + headerEnd, end > headerEnd ? end - headerEnd : 0, parameters);
}

bool AudioParameters(const AM_MEDIA_TYPE& type, AVCodecParameters* parameters) {
  if (type.formattype != FORMAT_WaveFormatEx || type.cbFormat < sizeof(WAVEFORMATEX)) return false;
  const auto* format = reinterpret_cast<const WAVEFORMATEX*>(type.pbFormat);
  const WORD tag = TagOf(type);
  AVCodecID codec = UAvCodecTags::CodecOfSubtype(type.majortype, type.subtype);
  // The subtype goes first here as well, then the block's tag, which for an extensible block comes
  // from its sub-format.
  if (codec == AV_CODEC_ID_NONE) codec = UAvCodecTags::AudioCodec(tag);
  if (codec == AV_CODEC_ID_NONE || format->nChannels == 0 || format->nSamplesPerSec == 0 ||
      format->nSamplesPerSec > DWORD{UAvMediaTypes::kMaxSampleRate})
    return false;
  // Must follow the lookup, which knows only the tag: 24-bit PCM would otherwise be decoded as
  // 16-bit.
  codec = PcmBySize(codec, format->wBitsPerSample);
  parameters->codec_type = AVMEDIA_TYPE_AUDIO;
  parameters->codec_id = codec;
  parameters->codec_tag = tag;
  parameters->sample_rate = static_cast<int>(format->nSamplesPerSec);
  av_channel_layout_default(&parameters->ch_layout, format->nChannels);
  parameters->block_align = format->nBlockAlign;
  parameters->bits_per_coded_sample = format->wBitsPerSample;
  // Widened before the multiplication, since eight times a 32-bit byte rate may not fit 32 bits.
  parameters->bit_rate = static_cast<int64_t>(format->nAvgBytesPerSec) * 8;
  // Cannot go below zero, as the block's size was checked on entry. A cbSize that claims more than
  // the block holds is cut to what is there.
  const ULONG available = type.cbFormat - sizeof(WAVEFORMATEX);
  return CopyExtradata(type.pbFormat + sizeof(WAVEFORMATEX), format->cbSize < available ? format->cbSize : available,
                       parameters);
}

}  // namespace

// Streams other than video and audio are refused. After a false result the type may already have
// lost its earlier format block, so it should not be used.
bool UAvMediaTypes::StreamType(const AVStream& stream, CMediaType* type) {
  // The stream's own aspect (a container's) goes before the codec's.
  const AVRational aspect = stream.sample_aspect_ratio.num > 0 ? stream.sample_aspect_ratio
                                                               : stream.codecpar->sample_aspect_ratio;
  switch (stream.codecpar->codec_type) {
    case AVMEDIA_TYPE_VIDEO: return VideoType(*stream.codecpar, stream.avg_frame_rate, aspect, type);
    case AVMEDIA_TYPE_AUDIO: return AudioType(*stream.codecpar, type);
    default: return false;
  }
}

// Works from a copy of the context's parameters, so setup data that the encoder makes while
// opening is included only once it has been opened.
bool UAvMediaTypes::EncodedType(const AVCodecContext& encoder, CMediaType* type) {
  TAvPtr<AVCodecParameters> parameters(avcodec_parameters_alloc());
  if (!parameters || avcodec_parameters_from_context(parameters.get(), &encoder) < 0) return false;
  switch (encoder.codec_type) {
    // An aspect of 0:1 counts as none said, so encoded video gets the plain VIDEOINFOHEADER.
    case AVMEDIA_TYPE_VIDEO: return VideoType(*parameters, encoder.framerate, AVRational{0, 1}, type);
    case AVMEDIA_TYPE_AUDIO: return AudioType(*parameters, type);
    default: return false;
  }
}

// The null test here covers both helpers, which read the block without asking again. On failure
// some parameters may already be filled in.
bool UAvMediaTypes::CodecParameters(const AM_MEDIA_TYPE& type, AVCodecParameters* parameters) {
  if (!type.pbFormat) return false;
  if (type.majortype == MEDIATYPE_Video) return VideoParameters(type, parameters);
  if (type.majortype == MEDIATYPE_Audio) return AudioParameters(type, parameters);
  return false;
}

// The result points into the type's own format block and is valid only as long as that block. Null
// means another format or a block shorter than its header.
const BITMAPINFOHEADER* UAvMediaTypes::BitmapHeader(const AM_MEDIA_TYPE& type) {
  if (!type.pbFormat) return nullptr;
  if (type.formattype == FORMAT_VideoInfo && type.cbFormat >= sizeof(VIDEOINFOHEADER))
    return &reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat)->bmiHeader;
  if (type.formattype == FORMAT_VideoInfo2 && type.cbFormat >= sizeof(VIDEOINFOHEADER2))
    return &reinterpret_cast<const VIDEOINFOHEADER2*>(type.pbFormat)->bmiHeader;
  return nullptr;
}

// In units of 100 ns. 0 stands for a type without a usable video header, and is also returned when
// the header itself says 0.
REFERENCE_TIME UAvMediaTypes::FrameTime(const AM_MEDIA_TYPE& type) {
  if (!type.pbFormat) return 0;
  if (type.formattype == FORMAT_VideoInfo && type.cbFormat >= sizeof(VIDEOINFOHEADER))
    return reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat)->AvgTimePerFrame;
  if (type.formattype == FORMAT_VideoInfo2 && type.cbFormat >= sizeof(VIDEOINFOHEADER2))
    return reinterpret_cast<const VIDEOINFOHEADER2*>(type.pbFormat)->AvgTimePerFrame;
  return 0;
}

void UAvMediaTypes::BuildPcmType(DWORD sampleRate, WORD channels, WORD bits, CMediaType* type) {
  // Mask 0 asks for the usual speakers of the channel count.
  FillPcm(sampleRate, channels, bits, 0, type);
}

// Accepts 8-bit and 16-bit PCM of 1 to 8 channels, and writes the three results only on success.
bool UAvMediaTypes::ReadPcmType(const AM_MEDIA_TYPE& type, DWORD* sampleRate, WORD* channels, WORD* bits) {
  if (type.majortype != MEDIATYPE_Audio || type.subtype != MEDIASUBTYPE_PCM ||
      type.formattype != FORMAT_WaveFormatEx || !type.pbFormat || type.cbFormat < sizeof(WAVEFORMATEX))
    return false;
  const auto* format = reinterpret_cast<const WAVEFORMATEX*>(type.pbFormat);
  // TagOf also lets the extensible form through: 6 channels of 16 bits from BuildPcmType read back
  // as PCM. 24-bit types, which BuildPcmType can write, are refused here.
  if (TagOf(type) != WAVE_FORMAT_PCM || format->nChannels == 0 || format->nChannels > 8 ||
      format->nSamplesPerSec == 0 || format->nSamplesPerSec > DWORD{kMaxSampleRate} ||
      (format->wBitsPerSample != 8 && format->wBitsPerSample != 16))
    return false;
  *sampleRate = format->nSamplesPerSec;
  *channels = format->nChannels;
  *bits = format->wBitsPerSample;
  return true;
}
