#pragma once
// The file list of a shell drop. The window backend makes one per drop of files on a window and
// hands it to the window; the receiver reads the names and releases it with DragFinish.
#include <string>
#include <vector>

#include "win32/Types.h"

struct HDROP__;
using HDROP = HDROP__*;

// A drop handle listing these paths, in this order.
HDROP CreateDropFiles(const std::vector<std::string>& paths);

// With index 0xFFFFFFFF, the number of names. Otherwise, with a null buffer, the length of the
// name at the index (without its NUL); with a buffer, copies the name and returns its length. A
// name that does not fit the buffer is refused (0, an empty buffer), never cut. 0 for an unknown
// handle or an index outside the list.
UINT DragQueryFileA(HDROP drop, UINT index, LPSTR buffer, UINT size);

// Releases the handle; an unknown handle is ignored.
void DragFinish(HDROP drop);
