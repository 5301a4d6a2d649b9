#pragma once
// A bitmap button that behaves as a check box: a click flips its state before its parent hears
// the click, and a fifth bitmap shows the checked state.
#include "mfc/CBitmapButton.h"

class CBitmapCheckBox : public CBitmapButton {
 public:
  int GetCheck() const { return mCheck; }
  // Stores the state and repaints; no click is announced.
  void SetCheck(int check);
  // The face shown while checked; false when the bitmap is not found.
  bool LoadCheckedBitmap(UINT id);

  // The checked face, else the normal one; the pressed face while pressed, and the focused or
  // disabled face only where there is no other.
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  // Owner-drawn whatever the caller gave.
  BOOL PreCreateWindow(CREATESTRUCT& create) override;
  // Flips the state on each click, from the mouse or the keyboard alike.
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  int mCheck = 0;
  CBitmap mCheckedBitmap;
};
