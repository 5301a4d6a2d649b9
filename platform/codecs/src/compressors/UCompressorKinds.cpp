/*
 * Holds the fixed tables of the compressors on offer, tying each class id to an FFmpeg encoder and
 * to the FOURCC or wave format tag its output carries. Lookups return a pointer into a table,
 * valid for the program's whole run, or null for an unknown class id. Being listed does not mean
 * being usable: Installed asks whether the FFmpeg build has the encoder. Instance builds a
 * compressor's name from its code or tag.
 */
#include "UCompressorKinds.h"

#include "avlayer/CAvEncoder.h"
#include "win32/FourCC.h"
#include "win32/WaveFormat.h"

namespace {

// MPEG audio bitrates by the rate's MPEG version (1: 32 kHz and up, 2: 16 kHz and up, 2.5).
std::vector<int> Mp3Bitrates(int rate, int) {
  // Exact rates only: 22050 gets the second list, while 22000 matches none and gets an empty one.
  if (rate == 32000 || rate == 44100 || rate == 48000)
    return {32000, 40000, 48000, 56000, 64000, 80000, 96000, 112000, 128000, 160000, 192000, 224000, 256000, 320000};
  if (rate == 16000 || rate == 22050 || rate == 24000)
    return {8000, 16000, 24000, 32000, 40000, 48000, 56000, 64000, 80000, 96000, 112000, 128000, 144000, 160000};
  if (rate == 8000 || rate == 11025 || rate == 12000) return {8000, 16000, 24000, 32000, 40000, 48000, 56000, 64000};
  return {};
}

// The encoder refuses what it cannot reach at a rate; the compressor offers what opens.
std::vector<int> WmaBitrates(int, int) { return {32000, 48000, 64000, 96000, 128000, 160000, 192000}; }
std::vector<int> VorbisBitrates(int, int) {
  return {64000, 80000, 96000, 112000, 128000, 160000, 192000, 224000, 256000, 320000};
}

// AC-3 has three sample rates; within them the bitrates of its table from 96 kbit/s.
std::vector<int> Ac3Bitrates(int rate, int) {
  // A rate outside the three gets an empty list, and the channel count plays no part.
  if (rate != 32000 && rate != 44100 && rate != 48000) return {};
  return {96000, 112000, 128000, 160000, 192000, 224000, 256000, 320000, 384000, 448000};
}

// Rows are filled by position, so they must follow the order of the struct's members. The first
// two share an encoder and differ only in class id and FOURCC.
const SVideoCompressorKind kVideo[] = {
    {&CLSID_LxXvidCompressor, AV_CODEC_ID_MPEG4, FourCC("XVID"), true, false, true},
    {&CLSID_LxDivxCompressor, AV_CODEC_ID_MPEG4, FourCC("DX50"), true, false, true},
    {&CLSID_LxMsMpeg4V2Compressor, AV_CODEC_ID_MSMPEG4V2, FourCC("MP42"), true, false, true},
    {&CLSID_LxMsMpeg4V3Compressor, AV_CODEC_ID_MSMPEG4V3, FourCC("MP43"), true, false, true},
    {&CLSID_LxMjpegCompressor, AV_CODEC_ID_MJPEG, FourCC("MJPG"), true, false, false},
    {&CLSID_LxDvCompressor, AV_CODEC_ID_DVVIDEO, FourCC("dvsd"), false, true, false},
    {&CLSID_LxHuffyuvCompressor, AV_CODEC_ID_HUFFYUV, FourCC("HFYU"), false, false, false},
    {&CLSID_LxCinepakCompressor, AV_CODEC_ID_CINEPAK, FourCC("cvid"), false, false, false},
    {&CLSID_LxMsVideo1Compressor, AV_CODEC_ID_MSVIDEO1, FourCC("MSVC"), false, false, false},
};

// PCM names no codec, because its encoder depends on the sample size; Installed treats that row
// apart. Rows flagged true carry a bitrate function, the others null, so test before calling it.
const SAudioCompressorKind kAudio[] = {
    {&CLSID_LxPcmCompressor, AV_CODEC_ID_NONE, WAVE_FORMAT_PCM, false, nullptr},
    {&CLSID_LxMp3Compressor, AV_CODEC_ID_MP3, WAVE_FORMAT_MPEGLAYER3, true, Mp3Bitrates},
    {&CLSID_LxImaAdpcmCompressor, AV_CODEC_ID_ADPCM_IMA_WAV, WAVE_FORMAT_IMA_ADPCM, false, nullptr},
    {&CLSID_LxMsAdpcmCompressor, AV_CODEC_ID_ADPCM_MS, WAVE_FORMAT_ADPCM, false, nullptr},
    {&CLSID_LxALawCompressor, AV_CODEC_ID_PCM_ALAW, WAVE_FORMAT_ALAW, false, nullptr},
    {&CLSID_LxMuLawCompressor, AV_CODEC_ID_PCM_MULAW, WAVE_FORMAT_MULAW, false, nullptr},
    {&CLSID_LxWmaCompressor, AV_CODEC_ID_WMAV2, WAVE_FORMAT_WMAUDIO2, true, WmaBitrates},
    {&CLSID_LxVorbisCompressor, AV_CODEC_ID_VORBIS, WAVE_FORMAT_VORBIS, true, VorbisBitrates},
    {&CLSID_LxAc3Compressor, AV_CODEC_ID_AC3, WAVE_FORMAT_DOLBY_AC3, true, Ac3Bitrates},
};

// Takes the table by reference, so its length comes from the type and a new row needs no count
// changed. With a duplicate class id the first row would win.
template <typename Kind, size_t Count>
const Kind* FindKind(const Kind (&kinds)[Count], REFCLSID clsid) {
  for (const Kind& kind : kinds)
    if (*kind.clsid == clsid) return &kind;
  return nullptr;
}

}  // namespace

const SVideoCompressorKind* UCompressorKinds::Video(REFCLSID clsid) { return FindKind(kVideo, clsid); }

const SAudioCompressorKind* UCompressorKinds::Audio(REFCLSID clsid) { return FindKind(kAudio, clsid); }

bool UCompressorKinds::Installed(const SVideoCompressorKind& kind) {
  return CAvEncoder::Exists(kind.codec, AVMEDIA_TYPE_VIDEO);
}

bool UCompressorKinds::Installed(const SAudioCompressorKind& kind) {
  // PCM counts as installed only when both the 8-bit and the 16-bit encoder exist.
  if (kind.codec == AV_CODEC_ID_NONE)
    return CAvEncoder::Exists(AV_CODEC_ID_PCM_U8, AVMEDIA_TYPE_AUDIO) &&
           CAvEncoder::Exists(AV_CODEC_ID_PCM_S16LE, AVMEDIA_TYPE_AUDIO);
  return CAvEncoder::Exists(kind.codec, AVMEDIA_TYPE_AUDIO);
}

std::u16string UCompressorKinds::Instance(const SVideoCompressorKind& kind) {
  std::u16string name;
  // Lowest byte first, the order in which a FOURCC is spelled: 0x44495658 gives X, V, I, D.
  for (int shift = 0; shift < 32; shift += 8) name.push_back(static_cast<char16_t>((kind.fourCC >> shift) & 0xFF));
  return name;
}

std::u16string UCompressorKinds::Instance(const SAudioCompressorKind& kind, const std::u16string& friendlyName) {
  std::u16string name;
  // The tag is written in decimal with no separator before the friendly name: MP3's tag 0x55
  // starts the name with "85".
  for (char digit : std::to_string(kind.formatTag)) name.push_back(static_cast<char16_t>(digit));
  return name + friendlyName;
}
