/*
 * Makes a button alternate between two system icons. While active, mTimer sends kTimerMessage to
 * ListenToMessage, and Flash swaps the icon; deactivating stops the timer and puts the first icon
 * back. The button is not owned, and SetIcons and SetButton work in either order.
 */
#include "uikit/CIconButtonFlasher.h"

CIconButtonFlasher::CIconButtonFlasher() { mTimer.AddListener(this); }

CIconButtonFlasher::~CIconButtonFlasher() {
  // The timer stops first, so that no tick can reach this object while it is being taken apart.
  mTimer.Deactivate();
  mTimer.RemoveListener(this);
  DestroyIcons();  // the button may be gone already: it is not touched
}

void CIconButtonFlasher::DestroyIcons() {
  if (mFirstIcon) DestroyIcon(mFirstIcon);
  if (mSecondIcon) DestroyIcon(mSecondIcon);
  mFirstIcon = mSecondIcon = mCurrentIcon = nullptr;
}

void CIconButtonFlasher::SetIcons(UINT first, UINT second) {
  DestroyIcons();
  mFirstIcon = LoadIconA(nullptr, MAKEINTRESOURCE(static_cast<int>(first)));
  mSecondIcon = LoadIconA(nullptr, MAKEINTRESOURCE(static_cast<int>(second)));
  SetCurrent(mFirstIcon);
}

void CIconButtonFlasher::SetButton(CButton* button) {
  mButton = button;
  // A button set after the icons starts with the first one; otherwise SetIcons supplies it later.
  if (mButton && mFirstIcon) mButton->SetIcon(mFirstIcon);
}

void CIconButtonFlasher::Activate(bool active) {
  if (active) {
    mTimer.Activate(kPeriod);
    return;
  }
  mTimer.Deactivate();
  SetCurrent(mFirstIcon);
}

void CIconButtonFlasher::SetCurrent(HICON icon) {
  mCurrentIcon = icon;
  if (mButton) mButton->SetIcon(icon);
}

// Any current icon other than the first leads back to the first.
void CIconButtonFlasher::Flash() { SetCurrent(mCurrentIcon == mFirstIcon ? mSecondIcon : mFirstIcon); }

bool CIconButtonFlasher::ListenToMessage(LONG message, const void* p1, const void* p2) {
  if (message == kTimerMessage) {
    Flash();
    return true;
  }
  return CListener::ListenToMessage(message, p1, p2);
}
