#pragma once
// Container, compression and container-support codes shared by the runtime, the data model and
// the user interface. Saved files store these values, so they never change, and every type is
// 32 bits wide so that it holds whatever value a file gives.
#include "win32/Types.h"

// Container and splitter type.
enum ESplitterType : LONG {
  kSplitterAuto = 0,  // not set: file inputs choose by file extension
  kSplitterAvi = 1,
  kSplitterMpeg1 = 2,  // as an audio output container, the MP3 file
  kSplitterMpeg2 = 3,  // through the MPEG-2 splitter
  kSplitterWindowsMedia = 4,
  kSplitterWav = 5,
  kSplitterQuickTime = 6,
  kSplitterRealVideo = 7,
  kSplitterDv = 8,
  kSplitterAnalog = 9,  // analog video capture
  kSplitterMidi = 10,
  kSplitterMod = 11,
  kSplitterWindowsMediaAcm = 12,  // Windows Media through the compression-manager handlers
  kSplitterMpeg2Demux = 14,       // through the MPEG-2 demultiplexer
  kSplitterOgg = 1000,
  kSplitterAc3 = 1001,
  kSplitterOpenMg = 1002,
  kSplitterPixela = 1003,  // MPEG-2 through the Pixela splitter
};

// Video compression type.
enum EVideoType : LONG {
  kVideoAuto = 0,  // not set: the input set tries its candidate decoders
  kVideoNone = 1,  // no video wanted
  kVideoUncompressed = 2,  // the stream needs no decoder
  kVideoAvi = 3,   // decoded by the AVI decompressor
  kVideoDivx = 4,
  kVideoDv = 5,
  kVideoIndeo32 = 6,
  kVideoIndeo4 = 7,
  kVideoIndeo5 = 8,
  kVideoMjpeg = 9,
  kVideoMpeg1 = 10,
  kVideoMpeg2 = 11,
  kVideoMpeg4 = 12,
  kVideoWindowsMedia = 13,
  kVideoCinepak = 14,
  kVideoMsRle = 15,
  kVideoMsVideo1 = 16,
  kVideoMpeg4Dmo = 17,
  kVideoMpeg43Dmo = 18,
  kVideoMpeg4sDmo = 19,
  kVideoScreenCodec = 1010,
  kVideoInterVideo = 1020,
  kVideoFfdMpeg4 = 1021,
  kVideoDivxMpeg4 = 1022,
  kVideoXvid = 1023,
};

// Audio compression type.
enum EAudioType : LONG {
  kAudioAuto = 0,  // not set: the input set tries its candidate decoders
  kAudioNone = 1,  // no audio wanted
  kAudioPcm = 2,
  kAudioAcm = 3,  // decoded by the ACM converter
  kAudioMp3 = 4,
  kAudioMpeg = 5,
  kAudioWindowsMedia = 6,
  kAudioWmSpeech = 7,
  kAudioAcm2 = 8,  // also decoded by the ACM converter
  kAudioALaw = 9,
  kAudioULaw = 10,
  kAudioTrueSpeech = 11,
  kAudioAdpcm = 12,
  kAudioG7231 = 13,
  kAudioMobileVoice = 14,
  kAudioWmaV2 = 15,
  kAudioAcelp = 16,
  kAudioVorbis = 1000,
  kAudioAc3 = 1001,
  kAudioInterVideo = 1020,
};

// Whether a compressor's output is accepted by a container's multiplexer.
enum EMuxSupport : LONG {
  kMuxUntested = 0,
  kMuxSupported = 1,
  kMuxUnsupported = 2,  // also the answer for every container a record does not track
};
