#pragma once
// Shows a slide's picture inside a fixed frame, at the slide's aspect ratio, and edits that ratio
// in an entry combo: one of the usual ratios chosen from its list, or any ratio typed.
#include "mediaui/CSettingsController.h"
#include "mfc/CRect.h"
#include "mfc/CString.h"

class CBitmapWindow;
class CEntryCombo;
class CPersistFile;
class CSlideInfo;

class CSlideInfoController : public CSettingsController {
 public:
  CSlideInfoController() = default;
  ~CSlideInfoController() override;

  // The picture window's rectangle in its parent becomes the frame; the combo is disabled until
  // a slide is shown. Nulls unbind.
  void SetControls(CBitmapWindow* picture, CEntryCombo* aspectRatio);
  // Null shows no slide; the same slide again does nothing.
  void SetSlideInfo(CSlideInfo* slide);
  CSlideInfo* GetSlideInfo() const { return mSlide.Get(); }
  // Only rebinds.
  void SetImageFile(CPersistFile* file);

  // The picture's place in the frame at the slide's aspect ratio, centred; the frame without a
  // slide.
  void CalculateImageRect(CRect& rect) const;
  // "4 x 3 - TV", "16 x 9 - Wide", "2.11", "2.35" for exactly those ratios, else "%.2f".
  static CString GetAspectRatioText(double ratio);
  // The inverse: the four texts, or the number the text starts with.
  static double GetAspectRatioValue(const char* text);

  void PopulateAspectRatioCombo();
  void ReflectAspectRatio();
  void ReflectImage();
  // The ratio chosen from the list, and the text committed in the field.
  void EnterAspectRatio();
  void EnterAspectRatioByEditing();

  void Refresh() override;
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;

 private:
  // A ratio that is no positive number is refused as the model keeping its value is.
  void EnterAspectRatio(double ratio);

  CWatchedPointer<CSlideInfo> mSlide;
  CWatchedPointer<CPersistFile> mImageFile;
  CBitmapWindow* mPicture = nullptr;
  CEntryCombo* mAspectRatio = nullptr;
  CRect mFrame;
};
