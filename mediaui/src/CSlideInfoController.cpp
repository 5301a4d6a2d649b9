/*
 * Keeps a picture window and an aspect ratio combo in step with one slide. What the user picks or
 * types goes through the Enter methods to the slide, and the slide's messages come back through
 * Respond, which redraws the controls from the slide. The image file is bound beside the slide
 * because changes of its path are sent by the file itself. SetControls leaves the combo disabled,
 * so a caller that sets controls after the slide must call Refresh.
 */
#include "mediaui/CSlideInfoController.h"

#include <cstdio>
#include <cstring>

#include "mediadata/CSlideInfo.h"
#include "mediaui/UComboBoxUtils.h"
#include "uikit/CBitmapWindow.h"
#include "uikit/CEntryCombo.h"
#include "uikit/UWindowsUtils.h"

namespace {

struct SAspectRatioText {
  double ratio;
  const char* text;
};
const SAspectRatioText kAspectRatioTexts[] = {
    {4.0 / 3.0, "4 x 3 - TV"}, {16.0 / 9.0, "16 x 9 - Wide"}, {2.11, "2.11"}, {2.35, "2.35"}};

}  // namespace

// The controls go first: SetSlideInfo(nullptr) may run Refresh, which must find no window left to
// touch.
CSlideInfoController::~CSlideInfoController() {
  SetControls(nullptr, nullptr);
  SetSlideInfo(nullptr);
}

void CSlideInfoController::SetControls(CBitmapWindow* picture, CEntryCombo* aspectRatio) {
  mPicture = picture;
  mFrame = CRect();
  // ReflectImage later moves this window, so its place is taken here, before any fitting. Calling
  // SetControls again after a fit would take the fitted rectangle for the full frame.
  if (mPicture) UWindowsUtils::GetInParentRect(mPicture, &mFrame);
  WatchEntry(mAspectRatio, aspectRatio, [this] { EnterAspectRatioByEditing(); });
  EnableControls({aspectRatio}, false);
}

void CSlideInfoController::SetSlideInfo(CSlideInfo* slide) {
  if (!Rebind(mSlide, slide)) return;
  SetImageFile(slide ? &slide->GetImageFile() : nullptr);
  Refresh();
}

void CSlideInfoController::SetImageFile(CPersistFile* file) { Rebind(mImageFile, file); }

// Fits the ratio into the frame and centres it. In a 320 by 240 frame a ratio of 16:9 is wider
// than 4:3, so the height becomes 180 and the top moves down 30; a ratio of 1 gives a width of 240
// and moves the left edge in by 40.
void CSlideInfoController::CalculateImageRect(CRect& rect) const {
  rect = mFrame;
  const CSlideInfo* slide = mSlide.Get();
  if (!slide) return;
  const double ratio = slide->GetAspectRatio();
  const int width = mFrame.Width(), height = mFrame.Height();
  // A ratio the model holds may be 0 (never set) or come from a file: such a picture fills the
  // frame rather than taking a size that is no number.
  if (!(ratio > 0) || height <= 0) return;
  if (ratio >= static_cast<double>(width) / height) {
    const int fitted = static_cast<int>(width / ratio + 0.5);
    rect.top = mFrame.top + ((height - fitted) >> 1);
    rect.bottom = rect.top + fitted;
  } else {
    const int fitted = static_cast<int>(ratio * height + 0.5);
    rect.left = mFrame.left + ((width - fitted) >> 1);
    rect.right = rect.left + fitted;
  }
}

CString CSlideInfoController::GetAspectRatioText(double ratio) {
  for (const SAspectRatioText& known : kAspectRatioTexts)
    if (ratio == known.ratio) return known.text;
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", ratio);
  return text;
}

// The listed texts are tried first because "16 x 9 - Wide" is a label, not a plain number.
// Unreadable text gives 0, which EnterAspectRatio(double) refuses.
double CSlideInfoController::GetAspectRatioValue(const char* text) {
  for (const SAspectRatioText& known : kAspectRatioTexts)
    if (std::strcmp(text, known.text) == 0) return known.ratio;
  double ratio = 0;
  return UComboBoxUtils::ReadNumber(text, ratio) ? ratio : 0;
}

void CSlideInfoController::PopulateAspectRatioCombo() {
  if (!mAspectRatio) return;
  mAspectRatio->ResetContent();
  EnableControls({mAspectRatio}, mSlide.Get() != nullptr);
  if (!mSlide.Get()) return;
  for (const SAspectRatioText& known : kAspectRatioTexts) mAspectRatio->AddString(known.text);
}

void CSlideInfoController::ReflectAspectRatio() {
  if (mSlide.Get() && mAspectRatio)
    UComboBoxUtils::ShowText(*mAspectRatio, GetAspectRatioText(mSlide.Get()->GetAspectRatio()));
}

// Without a slide the window is hidden. Otherwise the place is worked out afresh, since a new
// ratio changes the size as well as the image, and UpdateWindow paints at once instead of waiting
// for the message queue.
void CSlideInfoController::ReflectImage() {
  if (!mPicture) return;
  CSlideInfo* slide = mSlide.Get();
  if (!slide) {
    mPicture->ShowWindow(SW_HIDE);
    return;
  }
  CRect place;
  CalculateImageRect(place);
  mPicture->MoveWindow(&place);
  mPicture->Load(slide->GetImageFile().GetFilePath());
  mPicture->ShowWindow(SW_SHOW);
  mPicture->Invalidate(TRUE);
  mPicture->UpdateWindow();
}

void CSlideInfoController::EnterAspectRatio() {
  CString text;
  if (mAspectRatio && UComboBoxUtils::GetSelectedText(*mAspectRatio, text))
    EnterAspectRatio(GetAspectRatioValue(text));
  else
    ReflectAspectRatio();
}

void CSlideInfoController::EnterAspectRatioByEditing() {
  if (mAspectRatio) EnterAspectRatio(GetAspectRatioValue(TextOf(mAspectRatio)));
}

void CSlideInfoController::EnterAspectRatio(double ratio) {
  CSlideInfo* slide = mSlide.Get();
  if (!slide) return;
  // The ratio is tested first, so a 0 from unreadable text never reaches the slide.
  SnapBackUnless(ratio > 0 && slide->SetAspectRatio(ratio), [this] { ReflectAspectRatio(); });
}

// The combo is filled before its text is shown, because ResetContent would wipe the text again.
void CSlideInfoController::Refresh() {
  PopulateAspectRatioCombo();
  ReflectAspectRatio();
  ReflectImage();
}

bool CSlideInfoController::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  // The picture follows its ratio too, so that the frame shows the slide as it will be written.
  if (code == kImageInfoAspectRatioCode && mSlide.IsSentBy(sender)) {
    ReflectAspectRatio();
    ReflectImage();
    return true;
  }
  if (code == kPersistFileFilePathCode && mImageFile.IsSentBy(sender)) {
    ReflectImage();
    return true;
  }
  return CSettingsController::Respond(code, sender, value1, value2);
}
