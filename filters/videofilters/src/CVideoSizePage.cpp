/*
 * Lets the user choose between an automatic video size and a width and height typed by hand. The
 * mAutoSize flag decides both what ShowValues displays and what WriteValues sends. Typed numbers
 * reach the members only when they are valid sizes.
 */
#include "videofilters/CVideoSizePage.h"

#include "PageTemplates.h"

#include "videofilters/UPageSizes.h"

namespace {

using namespace pagetemplates;

// WS_GROUP on the first radio button starts the group within which Windows clears the other
// button. The labels are 28 units wide to end before their boxes: 17 + 28 = 45, and the width box
// starts at 46.
const SDialogTemplate kTemplate = Page(180, 60, {
    {CVideoSizePage::kAutomaticRadio, WC_BUTTON, "Automatic", 7, 7, 80, 10, kTab | WS_GROUP | BS_AUTORADIOBUTTON},
    {CVideoSizePage::kManualRadio, WC_BUTTON, "Manual", 7, 21, 80, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {CVideoSizePage::kWidthLabel, WC_STATIC, "Width:", 17, 40, 28, 8, kLabel},
    Edit(CVideoSizePage::kWidthEdit, 46, 38),
    {CVideoSizePage::kHeightLabel, WC_STATIC, "Height:", 94, 40, 28, 8, kLabel},
    Edit(CVideoSizePage::kHeightEdit, 124, 38),
});
const SStringResource kTitle{"Video Size"};
const CResourceRegistration sResources(&kTemplate, {{RT_DIALOG, CVideoSizePage::kDialogId, &kTemplate},
                                                    {RT_STRING, CVideoSizePage::kTitleId, &kTitle}});

}  // namespace

void CVideoSizePage::ReadValues() {
  Settings()->GetAutoSize(&mAutoSize);
  Settings()->GetWidth(&mWidth);
  Settings()->GetHeight(&mHeight);
}

void CVideoSizePage::WriteValues() {
  Settings()->SetAutoSize(mAutoSize);
  // In automatic mode the sizes are not sent, and the read that follows replaces any typed earlier
  // with the filter's own.
  if (!mAutoSize) {
    Settings()->SetWidth(mWidth);
    Settings()->SetHeight(mHeight);
  }
  ReadValues();
}

void CVideoSizePage::ShowValues() {
  Check(kAutomaticRadio, mAutoSize);
  Check(kManualRadio, !mAutoSize);
  ShowNumber(kWidthEdit, mWidth);
  ShowNumber(kHeightEdit, mHeight);
  for (int id : {kWidthLabel, kWidthEdit, kHeightLabel, kHeightEdit}) ShowItem(id, !mAutoSize);
}

bool CVideoSizePage::OnCommand(int id, int code) {
  if ((id == kAutomaticRadio || id == kManualRadio) && code == BN_CLICKED) {
    Change(mAutoSize, id == kAutomaticRadio);
    Show();
    return true;
  }
  if ((id == kWidthEdit || id == kHeightEdit) && code == EN_CHANGE) {
    int value = 0;
    // Text that is no valid size, such as a half-typed number, leaves the last good value in
    // place. The check also comes before the narrowing to USHORT.
    if (ReadInteger(id, value) && UPageSizes::IsSize(value))
      Change(id == kWidthEdit ? mWidth : mHeight, static_cast<USHORT>(value));
    return true;
  }
  return false;
}
