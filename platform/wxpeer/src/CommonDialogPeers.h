#pragma once
// The desktop's own file, folder and message dialogs for the common dialog requests, modal on
// the calling thread over the owner's frame.
// The Win32 layer comes before the toolkit, whose C headers define TRUE and FALSE as macros.
#include "win32/CommonDialogs.h"
#include "win32/Windows.h"

#include <wx/window.h>

namespace dialogpeer {

// `owner` is the owner's frame, or null.
void ShowFileDialog(wxWindow* owner, const SFileDialogRequest& request, SFileDialogAnswer* answer);
// The chosen folder, empty when cancelled.
std::string ShowFolderDialog(wxWindow* owner, const SFolderDialogRequest& request);
// The button chosen (IDOK, IDCANCEL, IDYES, IDNO).
int ShowMessageBox(wxWindow* owner, const SMessageBoxRequest& request);

}  // namespace dialogpeer
