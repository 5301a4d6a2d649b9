#pragma once
// Shows what the probe found of an input's picture (width, height, frame rate) and lets the user
// correct its aspect ratio, chosen from a list or typed, or reset it to the probed one. Every
// control may be null.
#include "mediadata/CVideoInfo.h"
#include "mediaui/CSettingsController.h"

class CEntryCombo;
class CStatic;

class CVideoInfoController : public CSettingsController {
 public:
  CVideoInfoController() = default;
  ~CVideoInfoController() override;

  void SetControls(CStatic* width, CStatic* height, CStatic* frameRate, CEntryCombo* aspectRatio);
  void SetVideoInfo(CVideoInfo* info);
  CVideoInfo* GetVideoInfo() const { return mInfo.Get(); }

  // "24 fps - Film", "25 fps - PAL", "29.97 fps - NTSC", else two decimals.
  static CString GetFrameRateText(double rate);
  // The four entries' ratios; any other text as a number (0 for none).
  static double ReadAspectRatio(const CString& text);

  void PopulateAspectRatioCombo();
  void ReflectWidth();
  void ReflectHeight();
  void ReflectFrameRate();
  // The entry of exactly that text, else the text in the combo's field.
  void ReflectAspectRatio();
  void EnterAspectRatio();
  void EnterAspectRatioByEditing();
  void ResetAspectRatio();

  void Refresh() override;
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;

 private:
  void EnterAspectRatioText(const CString& text);

  CStatic* mWidth = nullptr;
  CStatic* mHeight = nullptr;
  CStatic* mFrameRate = nullptr;
  CEntryCombo* mAspectRatio = nullptr;
  CWatchedPointer<CVideoInfo> mInfo;
};
