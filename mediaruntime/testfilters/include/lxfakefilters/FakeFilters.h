#pragma once
// The scriptable fake filters of lxfakefilters.so, for the runtime's wrapper tests. Every fake
// class is one filter whose pins and interfaces are scripted: a preset set for its class id before
// it is made, then pins and offered types added or taken away through ILxFakeFilter. The fakes
// connect through the graph like real filters but move no data.
#include "dshow/MediaTypes.h"
#include "dshow/Types.h"
#include "win32/Window.h"

// Fake filter classes; their objects answer GetClassID with the class they were made as.
inline constexpr CLSID CLSID_LxFakeFilterA = MakeGuid("{8D3C5E20-61AF-4B7E-9A41-3F0C2D7E5B01}");
inline constexpr CLSID CLSID_LxFakeFilterB = MakeGuid("{8D3C5E20-61AF-4B7E-9A41-3F0C2D7E5B02}");
inline constexpr CLSID CLSID_LxFakeFilterC = MakeGuid("{8D3C5E20-61AF-4B7E-9A41-3F0C2D7E5B03}");
inline constexpr CLSID CLSID_LxFakeFilterD = MakeGuid("{8D3C5E20-61AF-4B7E-9A41-3F0C2D7E5B04}");
// Always answers IDMOWrapperFilter, whose Init takes only CLSID_LxFakeInstalledDmo.
inline constexpr CLSID CLSID_LxFakeDmoWrapper = MakeGuid("{8D3C5E20-61AF-4B7E-9A41-3F0C2D7E5B10}");
inline constexpr CLSID CLSID_LxFakeInstalledDmo = MakeGuid("{8D3C5E20-61AF-4B7E-9A41-3F0C2D7E5B11}");
// The module's control object (ILxFakeControl).
inline constexpr CLSID CLSID_LxFakeControl = MakeGuid("{8D3C5E20-61AF-4B7E-9A41-3F0C2D7E5B20}");

// Interfaces a fake filter or pin answers besides its own.
constexpr DWORD kLxFakeSeeking = 0x01;      // IMediaSeeking in media time
constexpr DWORD kLxFakeFrames = 0x02;       // IMediaSeeking that also takes TIME_FORMAT_FRAME
constexpr DWORD kLxFakeCompression = 0x04;  // IAMVideoCompression (pins)
constexpr DWORD kLxFakeStreamControl = 0x08;  // IAMStreamControl (pins)
constexpr DWORD kLxFakeDialogs = 0x10;      // IAMVfwCompressDialogs (filters)
constexpr DWORD kLxFakePassTime = 0x20;     // IPassTime, answering kLxFakePassTimeSeconds (filters)
constexpr double kLxFakePassTimeSeconds = 12.5;
constexpr DWORD kLxFakeDmo = 0x40;          // IDMOWrapperFilter (CLSID_LxFakeDmoWrapper always)
constexpr DWORD kLxFakeVideoWindow = 0x80;  // IVideoWindow, recording what it is told (filters)
// Settings interfaces that only write each call into the call log (GetCallLog).
constexpr DWORD kLxFakeInterleaving = 0x100;    // IConfigInterleaving
constexpr DWORD kLxFakeFileSink = 0x200;        // IFileSinkFilter; an empty name fails
constexpr DWORD kLxFakeFileSource = 0x400;      // IFileSourceFilter; a file that does not exist fails
constexpr DWORD kLxFakeMpegAudio = 0x800;       // IMpegAudioDecoder
constexpr DWORD kLxFakeDvEncoder = 0x1000;      // IDVEnc
constexpr DWORD kLxFakeScreenCapture = 0x2000;  // IScreenCaptureSettings
constexpr DWORD kLxFakeStillPictures = 0x4000;  // IStillPictures
constexpr DWORD kLxFakeCdTrack = 0x8000;        // IAudioCdTrackSource
constexpr DWORD kLxFakeVideoTest = 0x10000;     // IVideoTestSource
constexpr DWORD kLxFakeMixer = 0x20000;         // IAMAudioInputMixer (pins)
constexpr DWORD kLxFakeBuffers = 0x40000;       // IAMBufferNegotiation (pins)
// IAMExtDevice and IAMExtTransport, whose mode starts stopped and follows put_Mode.
constexpr DWORD kLxFakeTransport = 0x80000;
constexpr DWORD kLxFakeColorConverter = 0x100000;  // IColorConverterFilter (setters only)

// What a fake's IVideoWindow was told last.
struct SLxVideoWindowRecord {
  LONG style;
  LONG visible;
  LONG left, top, width, height;
  OAHWND owner;
  OAHWND drain;
  LONG fullScreen;
};

struct SLxFakePin {
  const WCHAR* name;
  const WCHAR* id;  // null: the name
  BOOL output;
  DWORD parts;
  // One offered type by its GUIDs (GUID_NULL major type: none); more come with AddType.
  GUID offeredMajor;
  GUID offeredSub;
  // QueryAccept and connections take types with these GUIDs (GUID_NULL: any) unless it refuses.
  GUID acceptedMajor;
  GUID acceptedSub;
  BOOL refuses;
};

// The last SetPositions a seeking part was given, and how many.
struct SLxSeekRecord {
  LONG calls;
  LONGLONG current;
  DWORD currentFlags;
  LONGLONG stop;
  DWORD stopFlags;
  GUID timeFormat;  // in force at the call
};

struct ILxFakeFilter : IUnknown {
  // Appends a pin; *index is its place among the pins listed now.
  virtual HRESULT AddPin(const SLxFakePin* pin, LONG* index) = 0;
  // Takes the pin out of the list (it lives on while referenced).
  virtual HRESULT RemovePin(LONG index) = 0;
  // Appends a deep copy to the pin's offered types.
  virtual HRESULT AddType(LONG pin, const AM_MEDIA_TYPE* type) = 0;
  // The seeking part of a pin (-1: the filter): duration and position in 100 ns units, and the
  // frame time that TIME_FORMAT_FRAME counts in.
  virtual HRESULT SetSeeking(LONG pin, LONGLONG duration, LONGLONG position, LONGLONG frameTime) = 0;
  virtual HRESULT GetSeekRecord(LONG pin, SLxSeekRecord* record) = 0;
  // The quality last put on the pin's IAMVideoCompression; -1 when never.
  virtual HRESULT GetQuality(LONG pin, double* quality) = 0;
  // What ShowDialog answers to the about and the configuration queries.
  virtual HRESULT SetDialogAnswers(HRESULT about, HRESULT config) = 0;
  // The last ShowDialog request and its parent window (0 and null before any).
  virtual HRESULT GetLastDialog(int* dialog, HWND* parent) = 0;
  // Whether the filter was told to run without a clock (SetSyncSource with null).
  virtual HRESULT GetSyncSourceCleared(BOOL* cleared) = 0;
  virtual HRESULT GetVideoWindow(SLxVideoWindowRecord* record) = 0;
  // What IDMOWrapperFilter::Init was given.
  virtual HRESULT GetDmoInit(CLSID* dmo, GUID* category) = 0;
  // The calls on the settings interfaces of a pin (-1: the filter) as "Name(arguments)" joined by
  // spaces, cut to the buffer; the stream control's calls are logged too.
  virtual HRESULT GetCallLog(LONG pin, char* text, LONG size) = 0;
};
inline constexpr IID IID_ILxFakeFilter = MakeGuid("{8D3C5E20-61AF-4B7E-9A41-3F0C2D7E5C01}");

struct ILxFakeControl : IUnknown {
  // Filters made of the class from now on start with these pins and filter parts.
  virtual HRESULT SetPreset(REFCLSID clsid, LONG pinCount, const SLxFakePin* pins, DWORD parts) = 0;
  virtual HRESULT ClearPresets() = 0;
  // Objects made of the class so far.
  virtual HRESULT GetCreated(REFCLSID clsid, LONG* created) = 0;
};
inline constexpr IID IID_ILxFakeControl = MakeGuid("{8D3C5E20-61AF-4B7E-9A41-3F0C2D7E5C02}");
