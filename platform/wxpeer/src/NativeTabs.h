#pragma once
// The tab control as a wxNotebook. The core's pages are windows of their own, children of the
// tab control placed over its display area, so the notebook's pages stay empty: the notebook
// lies in the tab control's panel, under those children. A click on a tab goes to the core as
// the click on that tab, so TCN_SELCHANGING can keep the current one.
// The Win32 layer comes before the toolkit, whose C headers define TRUE and FALSE as macros.
#include "win32/Windows.h"

#include <wx/window.h>

namespace nativetab {

wxWindow* MakeTabs(wxWindow* parent, const wxPoint& at, const wxSize& size);
// The tabs' texts and the selection.
void SyncTabs(wxWindow* widget, HWND control);
void BindTabs(wxWindow* widget, HWND control);
// The height of the row of tabs with the notebook's top border, measured on a notebook made in
// `scratch`.
int RowHeight(wxWindow* scratch);

}  // namespace nativetab
