/*
 * Loads an icon once, sets it on a button and destroys it at the end.
 */
#include "mediaui/CButtonIcon.h"

#include "mfc/CButton.h"

CButtonIcon::~CButtonIcon() {
  if (mIcon) DestroyIcon(mIcon);
}

void CButtonIcon::Show(CButton& button, int iconId) {
  if (!mIcon) mIcon = LoadIconA(nullptr, MAKEINTRESOURCE(iconId));
  button.SetIcon(mIcon);
}
