#pragma once
// An icon of the resources shown on one button, destroyed with its owner.
#include "win32/Resource.h"

class CButton;

class CButtonIcon {
 public:
  CButtonIcon() = default;
  CButtonIcon(const CButtonIcon&) = delete;
  CButtonIcon& operator=(const CButtonIcon&) = delete;
  ~CButtonIcon();

  // Loads the icon (once) and puts it on the button.
  void Show(CButton& button, int iconId);

 private:
  HICON mIcon = nullptr;
};
