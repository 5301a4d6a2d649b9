#pragma once
// Small window operations that ignore a null window, so callers need not check the controls a
// template may leave out.
#include "mfc/CRect.h"

class CWnd;

enum EAlignWindow { kAlignLeft = 1, kAlignRight = 2, kAlignTop = 3, kAlignBottom = 4 };

class UWindowsUtils {
 public:
  // The window's rectangle in its parent's client coordinates (on the screen without a parent);
  // false for a null window.
  static bool GetInParentRect(CWnd* window, CRect* rect);
  // Moves `window` (keeping its size) so that the chosen edge lines up with the same edge of
  // `reference`, both in their parents' client coordinates, and repaints it; any other value
  // moves it onto its own rectangle. False when either window is null.
  static bool AlignWindow(CWnd* reference, CWnd* window, EAlignWindow align);
  static void ShowWindow(CWnd* window, bool show);
  static void EnableWindow(CWnd* window, bool enable);
  // Moves the window onto the placeholder's rectangle, hides the placeholder and shows the
  // window.
  static void ReplaceWindow(CWnd* window, CWnd* placeholder);
  // Sets the text only when it differs, so an unchanged text does not flicker.
  static void SetWindowTextA(CWnd* window, const char* text);
};
