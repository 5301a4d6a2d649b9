/*
 * Shows a standard cursor for a scope, then restores the previous one.
 */
#include "uikit/StCursorGuard.h"

StCursorGuard::StCursorGuard(LPCSTR standardCursor) : mPrevious(SetCursor(LoadCursorA(nullptr, standardCursor))) {}

StCursorGuard::~StCursorGuard() { SetCursor(mPrevious); }
