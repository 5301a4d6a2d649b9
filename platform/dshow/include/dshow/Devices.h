#pragma once
// The system device enumerator, which lists installed codecs and capture devices by category as
// monikers, and the interfaces of capture devices.
#include "com/Moniker.h"
#include "dshow/Samples.h"
#include "dshow/Types.h"

inline constexpr CLSID CLSID_SystemDeviceEnum = MakeGuid("{62BE5D10-60EB-11D0-BD3B-00A0C911CE86}");

// Categories.
inline constexpr CLSID CLSID_VideoCompressorCategory = MakeGuid("{33D9A760-90C8-11D0-BD43-00A0C911CE86}");
inline constexpr CLSID CLSID_AudioCompressorCategory = MakeGuid("{33D9A761-90C8-11D0-BD43-00A0C911CE86}");
inline constexpr CLSID CLSID_AudioInputDeviceCategory = MakeGuid("{33D9A762-90C8-11D0-BD43-00A0C911CE86}");
inline constexpr CLSID CLSID_VideoInputDeviceCategory = MakeGuid("{860BB310-5D01-11D0-BD3B-00A0C911CE86}");

struct ICreateDevEnum : IUnknown {
  // The monikers of the category's devices; S_FALSE and no enumerator for an empty category.
  virtual HRESULT CreateClassEnumerator(REFCLSID category, IEnumMoniker** monikers, DWORD flags) = 0;
};
inline constexpr IID IID_ICreateDevEnum = MakeGuid("{29840822-5B84-11D0-BD3B-00A0C911CE86}");

// An input line of an audio capture device (on its input pins).
struct IAMAudioInputMixer : IUnknown {
  virtual HRESULT put_Enable(BOOL enable) = 0;
  // 0.0 to 1.0; -1.0 selects automatic gain.
  virtual HRESULT put_MixLevel(double level) = 0;
};
inline constexpr IID IID_IAMAudioInputMixer = MakeGuid("{54C39221-8380-11D0-B3F0-00AA003761C5}");

// Buffer wishes of a capture output pin; -1 fields leave the choice to the pin.
struct IAMBufferNegotiation : IUnknown {
  virtual HRESULT SuggestAllocatorProperties(const ALLOCATOR_PROPERTIES* properties) = 0;
};
inline constexpr IID IID_IAMBufferNegotiation = MakeGuid("{56ED71A0-AF5F-11D0-B3F0-00AA003761C5}");

// An external device such as a DV deck; asked for only to learn that the device has one.
struct IAMExtDevice : IUnknown {};
inline constexpr IID IID_IAMExtDevice = MakeGuid("{B5730A90-1A2C-11CF-8C23-00AA006B6814}");

// Transport modes of IAMExtTransport.
constexpr LONG ED_MODE_PLAY = 4296;
constexpr LONG ED_MODE_STOP = 4297;
constexpr LONG ED_MODE_FREEZE = 4298;
constexpr LONG ED_MODE_FF = 4300;
constexpr LONG ED_MODE_REW = 4301;
constexpr LONG ED_MODE_STEP_FWD = 4304;
constexpr LONG ED_MODE_STEP_REV = 4905;
constexpr LONG ED_MODE_PLAY_FASTEST_FWD = 5029;
constexpr LONG ED_MODE_PLAY_FASTEST_REV = 5031;

// The tape transport of an external device.
struct IAMExtTransport : IUnknown {
  virtual HRESULT put_Mode(LONG mode) = 0;
  virtual HRESULT get_Mode(LONG* mode) = 0;
};
inline constexpr IID IID_IAMExtTransport = MakeGuid("{A03CD5F0-3045-11CF-8C44-00AA006B6814}");
