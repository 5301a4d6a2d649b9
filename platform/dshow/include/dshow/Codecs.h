#pragma once
// Interfaces of codecs: compressor settings and dialogs, the DV encoder, the MPEG audio decoder,
// and the wrapper filter that hosts DMO codecs.
#include "dshow/MediaTypes.h"
#include "dshow/Types.h"

// The output format of a compressor's output pin.
struct IAMStreamConfig : IUnknown {
  // One of the pin's types; null goes back to the pin's own choice.
  virtual HRESULT SetFormat(AM_MEDIA_TYPE* type) = 0;
  // The type set, else the first the pin offers; the caller frees it with DeleteMediaType.
  virtual HRESULT GetFormat(AM_MEDIA_TYPE** type) = 0;
};
inline constexpr IID IID_IAMStreamConfig = MakeGuid("{C6E13340-30AC-11D0-A18C-00A0C9118956}");

// Compression settings of a video compressor's output pin.
struct IAMVideoCompression : IUnknown {
  // 0.0 (lowest) to 1.0 (highest); a negative quality is the codec's default.
  virtual HRESULT put_Quality(double quality) = 0;
  virtual HRESULT get_Quality(double* quality) = 0;
  // Frames from one key frame to the next; 0 or less is the codec's default.
  virtual HRESULT put_KeyFrameRate(LONG rate) = 0;
  virtual HRESULT get_KeyFrameRate(LONG* rate) = 0;
};
inline constexpr IID IID_IAMVideoCompression = MakeGuid("{C6E13343-30AC-11D0-A18C-00A0C9118956}");

// ShowDialog requests: show a dialog, or ask (S_OK or S_FALSE) whether the codec has one.
constexpr int VfwCompressDialog_Config = 0x01;
constexpr int VfwCompressDialog_About = 0x02;
constexpr int VfwCompressDialog_QueryConfig = 0x04;
constexpr int VfwCompressDialog_QueryAbout = 0x08;

// The codec's own dialogs and its settings as an opaque state block.
struct IAMVfwCompressDialogs : IUnknown {
  virtual HRESULT ShowDialog(int dialog, HWND parent) = 0;
  // A null state answers the state's size in *size.
  virtual HRESULT GetState(LPVOID state, int* size) = 0;
  virtual HRESULT SetState(LPVOID state, int size) = 0;
};
inline constexpr IID IID_IAMVfwCompressDialogs = MakeGuid("{D8D715A3-6E5E-11D0-B3F0-00AA003761C5}");

// DV encoder settings.
constexpr int DVENCODERVIDEOFORMAT_NTSC = 2000;
constexpr int DVENCODERVIDEOFORMAT_PAL = 2001;
constexpr int DVENCODERFORMAT_DVSD = 2007;
constexpr int DVENCODERRESOLUTION_720x480 = 2012;

struct DVINFO;

struct IDVEnc : IUnknown {
  // With `hasDvInfo` FALSE the DV info may be null.
  virtual HRESULT put_IFormatResolution(int videoFormat, int dvFormat, int resolution, BYTE hasDvInfo,
                                        DVINFO* dvInfo) = 0;
};
inline constexpr IID IID_IDVEnc = MakeGuid("{D18E17A0-AACB-11D0-AFB0-00AA00B67A42}");

// Which channel of dual-mono MPEG audio the decoder outputs.
constexpr ULONG AM_MPEG_AUDIO_DUAL_MERGE = 0;
constexpr ULONG AM_MPEG_AUDIO_DUAL_LEFT = 1;
constexpr ULONG AM_MPEG_AUDIO_DUAL_RIGHT = 2;

struct IMpegAudioDecoder : IUnknown {
  virtual HRESULT put_DualMode(ULONG mode) = 0;
};
inline constexpr IID IID_IMpegAudioDecoder = MakeGuid("{B45DD570-3C77-11D1-ABE1-00A0C905F375}");

// The filter that hosts a DMO codec; Init names the DMO and its category and fails for a DMO
// that is not installed.
inline constexpr CLSID CLSID_DMOWrapperFilter = MakeGuid("{94297043-BD82-4DFD-B0DE-8177739C6D20}");
inline constexpr GUID DMOCATEGORY_VIDEO_DECODER = MakeGuid("{4A69B442-28BE-4991-969C-B500ADF5D8A8}");
inline constexpr GUID DMOCATEGORY_AUDIO_DECODER = MakeGuid("{57F2DB8B-E6BB-4513-9D43-DCD2A6593125}");

struct IDMOWrapperFilter : IUnknown {
  virtual HRESULT Init(REFCLSID dmo, REFCLSID category) = 0;
};
inline constexpr IID IID_IDMOWrapperFilter = MakeGuid("{52D6F586-9F0F-4824-8FC8-E32CA04930C2}");
