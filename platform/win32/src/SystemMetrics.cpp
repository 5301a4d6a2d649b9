/*
 * Answers size queries: screen and work area come fresh from the window backend at each call, the
 * rest are fixed numbers.
 */
#include "win32/SystemMetrics.h"

#include "win32/WindowBackend.h"

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: {
      const RECT screen = GetWindowBackend().ScreenRect();
      return screen.right - screen.left;
    }
    case SM_CYSCREEN: {
      const RECT screen = GetWindowBackend().ScreenRect();
      return screen.bottom - screen.top;
    }
    // Taken from the work area, not the whole screen: a work area from 60 to 1920 gives 1860.
    case SM_CXFULLSCREEN: {
      const RECT area = GetWindowBackend().WorkArea();
      return area.right - area.left;
    }
    case SM_CYFULLSCREEN: {
      const RECT area = GetWindowBackend().WorkArea();
      return area.bottom - area.top;
    }
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 16;
    case SM_CYCAPTION: return 22;
    case SM_CYMENU: return 20;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    // An index not listed gives 0, with no error set.
    default: return 0;
  }
}

// Answers SPI_GETWORKAREA alone; `value` must then point to a RECT.
BOOL SystemParametersInfoA(UINT action, UINT, void* value, UINT) {
  if (action != SPI_GETWORKAREA || !value) return FALSE;
  *static_cast<RECT*>(value) = GetWindowBackend().WorkArea();
  return TRUE;
}
