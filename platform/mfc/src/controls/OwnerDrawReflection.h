/*
 * Turns a reflected message into a call of the control's handler, chosen at compile time. True
 * means handled; on false the controls' OnChildNotify overrides go on to CWnd.
 */
#pragma once
// The owner-drawing messages a parent reflects to a control, handed to the control's own
// DrawItem, MeasureItem, CompareItem and DeleteItem where its class has them.
#include "mfc/CWnd.h"

// The checks look at the static type TControl: a handler that only a derived class declares is not
// found, while a virtual one still reaches its override.
template <class TControl>
bool ReflectOwnerDraw(TControl& control, UINT message, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_DRAWITEM:
      if constexpr (requires { control.DrawItem(LPDRAWITEMSTRUCT{}); }) {
        control.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (result) *result = TRUE;
        return true;
      }
      return false;
    case WM_MEASUREITEM:
      if constexpr (requires { control.MeasureItem(LPMEASUREITEMSTRUCT{}); }) {
        control.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        if (result) *result = TRUE;
        return true;
      }
      return false;
    case WM_COMPAREITEM:
      if constexpr (requires { control.CompareItem(LPCOMPAREITEMSTRUCT{}); }) {
        const int order = control.CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        // The answer is the sort order itself, whose sign counts, and not TRUE as for the other
        // messages.
        if (result) *result = order;
        return true;
      }
      return false;
    case WM_DELETEITEM:
      if constexpr (requires { control.DeleteItem(static_cast<DELETEITEMSTRUCT*>(nullptr)); }) {
        control.DeleteItem(reinterpret_cast<DELETEITEMSTRUCT*>(lParam));
        if (result) *result = TRUE;
        return true;
      }
      return false;
    default:
      return false;
  }
}
