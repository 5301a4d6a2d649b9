/*
 * Shows errors and plain messages as dialogs, passing the error dialog's answer back to the
 * caller.
 */
#include "mediaruntime/CDialogPrompter.h"

#include "mfc/CWinApp.h"
#include "uikit/CErrorDialog.h"

bool CDialogPrompter::PromptError(const char* text, const char* action) { return CErrorDialog::Prompt(text, action); }

void CDialogPrompter::ShowMessage(const char* text) { AfxMessageBox(text, MB_OK); }
