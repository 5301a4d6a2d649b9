#pragma once
// A skin location applied to a window: loading moves the window there. Saving writes what was
// last taken from the window or loaded; owners take the window's place (GetWindowInfo) before
// saving when it may have moved.
#include "mfc/CWnd.h"
#include "uikit/CSkinLocation.h"

class CSkinWindowLocation : public CSkinLocation {
 public:
  CSkinWindowLocation(const char* name, CWnd* window) : CSkinLocation(name), mWindow(window) {}

  // Stores the window and takes its place.
  void SetWindow(CWnd* window);
  // The window's rectangle in its parent's client coordinates becomes the location.
  void GetWindowInfo();
  // False without a window or a skin folder; otherwise moves the window to what was read.
  bool Load() override;

 private:
  CWnd* mWindow;
};
