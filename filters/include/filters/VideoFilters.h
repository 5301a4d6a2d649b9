#pragma once
// Class ids and settings interfaces of the videofilters module, shared by the module and the
// media runtime that creates its filters by class id.
#include "com/Unknown.h"
#include "enginebase/EColorFormat.h"
#include "enginebase/TVideoScaling.h"

inline constexpr CLSID CLSID_VideoScalerFilter = MakeGuid("{D8B6B3F7-470E-4986-80B7-CADCE9429846}");
inline constexpr CLSID CLSID_ColorConverterFilter = MakeGuid("{52F3F833-0B06-4436-AD59-0D7DCE7ABE1F}");
inline constexpr CLSID CLSID_MotionDetectorFilter = MakeGuid("{1B4DDAE1-9158-41F9-A0DD-A3BAE7C4CC53}");
inline constexpr CLSID CLSID_VideoEffectFilter = MakeGuid("{B2912608-FF3F-42BA-8E3C-D70C9AD4FD8A}");
inline constexpr CLSID CLSID_AudioIndicatorFilter = MakeGuid("{903B5776-ED89-4F35-8875-A76B34E6597D}");
inline constexpr CLSID CLSID_ColorTintFilter = MakeGuid("{3A2EFA3D-7547-40A0-BA61-E50087F7CFC0}");

inline constexpr CLSID CLSID_ColorPage = MakeGuid("{B0F6F681-DD4B-47AC-8541-EE0EF4D4FFD6}");
inline constexpr CLSID CLSID_ScalingPage = MakeGuid("{9967C3F6-B8D2-4C60-9578-DBA725A760C9}");
inline constexpr CLSID CLSID_VideoSizePage = MakeGuid("{B889BE60-3E33-4D56-B93E-4FF7289F5D12}");
inline constexpr CLSID CLSID_MotionDetectionPage = MakeGuid("{7E0433D5-E2C0-4C70-AA19-6178AB4FEB35}");
inline constexpr CLSID CLSID_VideoEffectPage = MakeGuid("{94863B16-7F2C-4AF3-B765-E268E0CFC260}");
inline constexpr CLSID CLSID_VideoSpecifyPage = MakeGuid("{9006069B-6211-4F80-963C-01051981D58B}");

inline constexpr IID IID_IOutputColorFormat = MakeGuid("{9E179C22-314E-4C97-B0B2-EADA54AE93E7}");
inline constexpr IID IID_IColorConverterFilter = MakeGuid("{45393B69-0850-42B8-A4F1-2CCF36A67E78}");
inline constexpr IID IID_IMotionDetectorFilter = MakeGuid("{A8AE8115-E52B-4550-9E28-DF973A2B7E07}");
inline constexpr IID IID_IVideoEffectFilter = MakeGuid("{2E800178-5544-480C-AF29-5E4A51A14A2B}");
inline constexpr IID IID_IVideoScalerFilter = MakeGuid("{7DB17E55-CC46-45F3-834C-4AAB006F9F3F}");

// The colour of the frames a filter delivers; 0 lets the preference lists choose. Takes effect
// at the next connection of the output pin.
struct IOutputColorFormat : IUnknown {
  virtual HRESULT SetOutputColor(EColorFormat color) = 0;
  virtual HRESULT GetOutputColor(EColorFormat* color) = 0;
};

// The colour converter ("Video Scaler" in conversion graphs): output size and aspect ratios.
// Getters give E_POINTER for a null out pointer.
struct IColorConverterFilter : IUnknown {
  // On: the output size follows the input (re-read at once when the input is connected).
  virtual HRESULT SetAutoSize(bool autoSize) = 0;
  // The output size; ignored while auto size is on.
  virtual HRESULT SetWidth(USHORT width) = 0;
  virtual HRESULT SetHeight(USHORT height) = 0;
  // On: the input aspect ratio comes from the input type.
  virtual HRESULT SetUseStreamAspectRatio(bool use) = 0;
  // On: the output aspect ratio is the input's.
  virtual HRESULT SetUseInputAspectRatio(bool use) = 0;
  // Ignored while the matching flag above is on.
  virtual HRESULT SetInputAspectRatio(double ratio) = 0;
  virtual HRESULT SetOutputAspectRatio(double ratio) = 0;
  virtual HRESULT SetVideoScaling(TVideoScaling scaling) = 0;
  virtual HRESULT GetAutoSize(bool* autoSize) = 0;
  virtual HRESULT GetWidth(USHORT* width) = 0;
  virtual HRESULT GetHeight(USHORT* height) = 0;
  virtual HRESULT GetUseStreamAspectRatio(bool* use) = 0;
  virtual HRESULT GetUseInputAspectRatio(bool* use) = 0;
  virtual HRESULT GetInputAspectRatio(double* ratio) = 0;
  virtual HRESULT GetOutputAspectRatio(double* ratio) = 0;
  virtual HRESULT GetVideoScaling(TVideoScaling* scaling) = 0;
};

// The video scaler: a chosen rectangle of the input into a chosen rectangle of an output frame of
// a chosen size. A target size change resets the output rectangle, so set the target first.
// Getters give E_POINTER for a null out pointer.
struct IVideoScalerFilter : IUnknown {
  virtual HRESULT SetInputX(USHORT x) = 0;
  virtual HRESULT SetInputY(USHORT y) = 0;
  virtual HRESULT SetInputWidth(USHORT width) = 0;
  virtual HRESULT SetInputHeight(USHORT height) = 0;
  virtual HRESULT SetOutputX(USHORT x) = 0;
  virtual HRESULT SetOutputY(USHORT y) = 0;
  virtual HRESULT SetOutputWidth(USHORT width) = 0;
  virtual HRESULT SetOutputHeight(USHORT height) = 0;
  virtual HRESULT SetTargetWidth(USHORT width) = 0;
  virtual HRESULT SetTargetHeight(USHORT height) = 0;
  virtual HRESULT GetInputX(USHORT* x) = 0;
  virtual HRESULT GetInputY(USHORT* y) = 0;
  virtual HRESULT GetInputWidth(USHORT* width) = 0;
  virtual HRESULT GetInputHeight(USHORT* height) = 0;
  virtual HRESULT GetOutputX(USHORT* x) = 0;
  virtual HRESULT GetOutputY(USHORT* y) = 0;
  virtual HRESULT GetOutputWidth(USHORT* width) = 0;
  virtual HRESULT GetOutputHeight(USHORT* height) = 0;
  virtual HRESULT GetTargetWidth(USHORT* width) = 0;
  virtual HRESULT GetTargetHeight(USHORT* height) = 0;
};

// The motion detector: a colour converter that follows the moving part of the picture. Every
// method answers S_OK; the out pointers are the caller's to give.
struct IMotionDetectorFilter : IUnknown {
  virtual HRESULT SetSensitivity(BYTE sensitivity) = 0;
  // Seconds a motion is kept; 0.1 or less is ignored.
  virtual HRESULT SetMotionDuration(double seconds) = 0;
  virtual HRESULT GetSensitivity(BYTE* sensitivity) = 0;
  virtual HRESULT GetMotionDuration(double* seconds) = 0;
  // Always 0.
  virtual HRESULT GetReserved(USHORT* reserved) = 0;
  // The union of the current motion areas, edges inclusive; left as they are when there is none.
  virtual HRESULT GetMotionArea(USHORT* left, USHORT* right, USHORT* top, USHORT* bottom) = 0;
};

// The video effect: a colour converter that applies one effect (0 none, 100 grey scale,
// 101 sepia, 200 line art, 201 sculpture) while it converts. Every method answers S_OK.
struct IVideoEffectFilter : IUnknown {
  // A new code drops the effect in use; the next frame builds the new one.
  virtual HRESULT SetEffect(int effect) = 0;
  virtual HRESULT GetEffect(int* effect) = 0;
  // Taken and ignored: effects have no sensitivity.
  virtual HRESULT SetSensitivity(BYTE sensitivity) = 0;
  // Always 5.
  virtual HRESULT GetSensitivity(BYTE* sensitivity) = 0;
};
