#pragma once
// The Windows Media format runtime's profile calls, loaded at run time as "wmvcore.dll".
//
// A profile is a named set of streams with a format version; each stream has a type, a number, a
// bitrate, a buffer window and a media type. The profile manager lists the system profiles of
// four format versions and turns profiles into text and back. Every text crossing these calls is
// UTF-16; lengths are in UTF-16 units and include the terminating zero.
#include "com/Unknown.h"
#include "dshow/MediaTypes.h"
#include "dshow/Types.h"

// Format versions of profiles and of the system profile lists.
enum WMT_VERSION : DWORD {
  WMT_VER_4_0 = 0x00040000,
  WMT_VER_7_0 = 0x00070000,
  WMT_VER_8_0 = 0x00080000,
  WMT_VER_9_0 = 0x00090000,
};

// A stream's media type as the runtime hands it out: the record with its format block after it,
// in one buffer the caller owns.
using WM_MEDIA_TYPE = AM_MEDIA_TYPE;

// A buffer passed for a text or a media type is too small; the length argument says what fits.
inline constexpr HRESULT ASF_E_BUFFERTOOSMALL = static_cast<HRESULT>(0xC00D07F0u);

// One stream of a profile. Objects handed out by a profile are copies: changes reach the profile
// through IWMProfile::ReconfigStream.
struct IWMStreamConfig : IUnknown {
  virtual HRESULT GetStreamType(GUID* type) = 0;
  virtual HRESULT GetStreamNumber(WORD* number) = 0;
  // Numbers run from 1 to 63.
  virtual HRESULT SetStreamNumber(WORD number) = 0;
  // Name texts: a null buffer asks for the length; a short one is ASF_E_BUFFERTOOSMALL.
  virtual HRESULT GetStreamName(WCHAR* name, WORD* length) = 0;
  virtual HRESULT SetStreamName(const WCHAR* name) = 0;
  virtual HRESULT GetConnectionName(WCHAR* name, WORD* length) = 0;
  virtual HRESULT SetConnectionName(const WCHAR* name) = 0;
  // Bits per second.
  virtual HRESULT GetBitrate(DWORD* bitrate) = 0;
  virtual HRESULT SetBitrate(DWORD bitrate) = 0;
  // Milliseconds of data a reader buffers.
  virtual HRESULT GetBufferWindow(DWORD* milliseconds) = 0;
  virtual HRESULT SetBufferWindow(DWORD milliseconds) = 0;
};

// The media type of a stream; answered by every stream configuration.
struct IWMMediaProps : IUnknown {
  virtual HRESULT GetType(GUID* type) = 0;
  // A null type asks for the size in bytes; a short buffer is ASF_E_BUFFERTOOSMALL.
  virtual HRESULT GetMediaType(WM_MEDIA_TYPE* type, DWORD* size) = 0;
  // Video: FORMAT_VideoInfo; audio: FORMAT_WaveFormatEx. Anything else is E_INVALIDARG.
  virtual HRESULT SetMediaType(WM_MEDIA_TYPE* type) = 0;
};

// The encoder settings of a video stream.
struct IWMVideoMediaProps : IWMMediaProps {
  // 100-ns units between key frames.
  virtual HRESULT GetMaxKeyFrameSpacing(LONGLONG* spacing) = 0;
  virtual HRESULT SetMaxKeyFrameSpacing(LONGLONG spacing) = 0;
  // 0 (smoothest motion) to 100 (sharpest pictures).
  virtual HRESULT GetQuality(DWORD* quality) = 0;
  virtual HRESULT SetQuality(DWORD quality) = 0;
};

struct IWMProfile : IUnknown {
  virtual HRESULT GetVersion(WMT_VERSION* version) = 0;
  virtual HRESULT GetName(WCHAR* name, DWORD* length) = 0;
  virtual HRESULT SetName(const WCHAR* name) = 0;
  virtual HRESULT GetDescription(WCHAR* description, DWORD* length) = 0;
  virtual HRESULT SetDescription(const WCHAR* description) = 0;
  virtual HRESULT GetStreamCount(DWORD* count) = 0;
  // A copy of stream `index` (0-based, in profile order).
  virtual HRESULT GetStream(DWORD index, IWMStreamConfig** config) = 0;
  virtual HRESULT GetStreamByNumber(WORD number, IWMStreamConfig** config) = 0;
  // Removes the stream with the configuration's number.
  virtual HRESULT RemoveStream(IWMStreamConfig* config) = 0;
  virtual HRESULT RemoveStreamByNumber(WORD number) = 0;
  // Adds a copy; its number must be set and unused.
  virtual HRESULT AddStream(IWMStreamConfig* config) = 0;
  // Replaces the stream with the configuration's number by a copy of it.
  virtual HRESULT ReconfigStream(IWMStreamConfig* config) = 0;
  // A new configuration of MEDIATYPE_Video or MEDIATYPE_Audio with default settings, not yet
  // part of the profile.
  virtual HRESULT CreateNewStream(REFGUID type, IWMStreamConfig** config) = 0;
};

struct IWMProfileManager : IUnknown {
  virtual HRESULT CreateEmptyProfile(WMT_VERSION version, IWMProfile** profile) = 0;
  // Reads profile text as SaveProfile writes it; text that is not a valid profile is E_INVALIDARG.
  virtual HRESULT LoadProfileByData(const WCHAR* text, IWMProfile** profile) = 0;
  // A null text asks for the length; a short buffer is ASF_E_BUFFERTOOSMALL with the length set.
  virtual HRESULT SaveProfile(IWMProfile* profile, WCHAR* text, DWORD* length) = 0;
  // The system profiles of the version chosen by IWMProfileManager2 (WMT_VER_8_0 at first).
  virtual HRESULT GetSystemProfileCount(DWORD* count) = 0;
  virtual HRESULT LoadSystemProfile(DWORD index, IWMProfile** profile) = 0;
};

struct IWMProfileManager2 : IWMProfileManager {
  virtual HRESULT GetSystemProfileVersion(WMT_VERSION* version) = 0;
  // One of the four versions; anything else is E_INVALIDARG.
  virtual HRESULT SetSystemProfileVersion(WMT_VERSION version) = 0;
};

inline constexpr IID IID_IWMStreamConfig = MakeGuid("{E5189BD0-2DBB-4A06-BBDF-5E85CFA62B30}");
inline constexpr IID IID_IWMMediaProps = MakeGuid("{9CD76E29-ACEF-4589-8E65-33D7436892DA}");
inline constexpr IID IID_IWMVideoMediaProps = MakeGuid("{B05E5CCB-1AAA-47CB-889F-160A924E7E00}");
inline constexpr IID IID_IWMProfile = MakeGuid("{BFCB04A3-6069-441D-8684-5204D28E697A}");
inline constexpr IID IID_IWMProfileManager = MakeGuid("{C6240E1E-A155-4F8C-A29E-AE19975736E0}");
inline constexpr IID IID_IWMProfileManager2 = MakeGuid("{0316F284-4AEB-408B-99D4-D7BCE0A1A0A8}");

// The runtime's entry point: a new profile manager with one reference.
extern "C" HRESULT WMCreateProfileManager(IWMProfileManager** manager);
using PFN_WMCreateProfileManager = HRESULT (*)(IWMProfileManager** manager);
