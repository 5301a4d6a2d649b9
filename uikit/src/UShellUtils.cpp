/*
 * Opens the target through the shell, in a shown window.
 */
#include "uikit/UShellUtils.h"

#include "win32/Shell.h"

void UShellUtils::Open(const char* target) {
  ShellExecuteA(nullptr, "open", target, nullptr, nullptr, SW_SHOW);
}
