/*
 * Shows a bound video info record in three static texts and an aspect ratio combo, and writes a
 * ratio picked or typed by the user back to the record. The record's broadcasts arrive in Respond,
 * which rewrites the control concerned. In the other direction the Enter methods parse text, call
 * the setter and hand the outcome to SnapBackUnless, together with the method that shows the
 * stored ratio. Width, height and frame rate are display only.
 */
#include "mediaui/CVideoInfoController.h"

#include <string>

#include "mediaui/CVideoOutputController.h"
#include "mediaui/UNumberText.h"
#include "mfc/CStatic.h"
#include "uikit/CEntryCombo.h"
#include "uikit/UWindowsUtils.h"

namespace {

// The same list fills the combo and turns its text back into a number, so choosing "16 x 9 - Wide"
// stores exactly 16.0 / 9.0 rather than a rounded 1.78.
constexpr double kAspectRatios[] = {4.0 / 3.0, 16.0 / 9.0, 2.11, 2.35};

}  // namespace

// The panel's controls may be gone already: unbinding shows nothing.
CVideoInfoController::~CVideoInfoController() {
  mWidth = mHeight = mFrameRate = nullptr;
  mAspectRatio = nullptr;
  SetVideoInfo(nullptr);
}

void CVideoInfoController::SetControls(CStatic* width, CStatic* height, CStatic* frameRate, CEntryCombo* aspectRatio) {
  WatchEntry(mAspectRatio, aspectRatio, [this] { EnterAspectRatioByEditing(); });
  mWidth = width;
  mHeight = height;
  mFrameRate = frameRate;
  // The record may have been bound before the controls were, so its values are shown now.
  Refresh();
}

void CVideoInfoController::SetVideoInfo(CVideoInfo* info) { Bind(mInfo, info); }

CString CVideoInfoController::GetFrameRateText(double rate) {
  // These three rates use their names from the output list; any other gets two decimals, so 23.976
  // appears as 23.98 here.
  if (rate == 24 || rate == 25 || rate == 29.97) return CVideoOutputController::GetFrameRateText(rate);
  return UNumberText::Fixed(rate, 2).c_str();
}

double CVideoInfoController::ReadAspectRatio(const CString& text) {
  for (double ratio : kAspectRatios)
    if (text == CVideoOutputController::GetAspectRatioText(ratio)) return ratio;
  // Text that is neither a listed name nor a number gives 0, which EnterAspectRatioText refuses
  // because it is not positive.
  double value = 0;
  return UNumberText::ToNumber(text, value) ? value : 0;
}

void CVideoInfoController::PopulateAspectRatioCombo() {
  if (!mAspectRatio || !mAspectRatio->GetSafeHwnd()) return;
  mAspectRatio->ResetContent();
  for (double ratio : kAspectRatios) mAspectRatio->AddString(CVideoOutputController::GetAspectRatioText(ratio));
}

void CVideoInfoController::ReflectWidth() {
  if (mInfo.Get() && mWidth) UWindowsUtils::SetWindowTextA(mWidth, std::to_string(mInfo.Get()->GetWidth()).c_str());
}

void CVideoInfoController::ReflectHeight() {
  if (mInfo.Get() && mHeight) UWindowsUtils::SetWindowTextA(mHeight, std::to_string(mInfo.Get()->GetHeight()).c_str());
}

void CVideoInfoController::ReflectFrameRate() {
  if (mInfo.Get() && mFrameRate) UWindowsUtils::SetWindowTextA(mFrameRate, GetFrameRateText(mInfo.Get()->GetFrameRate()));
}

void CVideoInfoController::ReflectAspectRatio() {
  if (!mInfo.Get() || !mAspectRatio || !mAspectRatio->GetSafeHwnd()) return;
  const CString text = CVideoOutputController::GetAspectRatioText(mInfo.Get()->GetAspectRatio());
  const int entry = mAspectRatio->FindStringExact(-1, text);
  if (entry >= 0) {
    mAspectRatio->SetCurSel(entry);
    return;
  }
  // A ratio outside the list, such as 1.5, appears as plain text. The selection is cleared first,
  // because clearing it also empties the edit field.
  mAspectRatio->SetCurSel(-1);
  mAspectRatio->SetWindowText(text);
}

void CVideoInfoController::EnterAspectRatioText(const CString& text) {
  CVideoInfo* info = mInfo.Get();
  if (!info) return;
  const double ratio = ReadAspectRatio(text);
  SnapBackUnless(ratio > 0 && info->SetAspectRatio(ratio), [this] { ReflectAspectRatio(); });
}

void CVideoInfoController::EnterAspectRatio() {
  if (!mAspectRatio) return;
  // Reads the list entry rather than the edit field, which still holds the old text while
  // CBN_SELCHANGE is being handled.
  const int entry = mAspectRatio->GetCurSel();
  if (entry < 0) return;
  CString text;
  mAspectRatio->GetLBText(entry, text);
  EnterAspectRatioText(text);
}

void CVideoInfoController::EnterAspectRatioByEditing() { EnterAspectRatioText(TextOf(mAspectRatio)); }

void CVideoInfoController::ResetAspectRatio() {
  if (CVideoInfo* info = mInfo.Get()) info->SetAspectRatio(info->GetOriginalAspectRatio());
}

void CVideoInfoController::Refresh() {
  PopulateAspectRatioCombo();
  ReflectWidth();
  ReflectHeight();
  ReflectFrameRate();
  ReflectAspectRatio();
}

bool CVideoInfoController::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  if (!mInfo.IsSentBy(sender)) return CSettingsController::Respond(code, sender, value1, value2);
  if (code == kImageInfoWidthCode) ReflectWidth();
  else if (code == kImageInfoHeightCode) ReflectHeight();
  else if (code == kImageInfoAspectRatioCode) ReflectAspectRatio();
  else if (code == kVideoInfoFrameRateCode) ReflectFrameRate();
  else if (code == kObjectChangedCode) Refresh();
  // Every message from the bound record counts as handled, whatever its code.
  return true;
}
