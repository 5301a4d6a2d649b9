#pragma once
// The file extension, without a dot, of each output container: one table for video outputs and
// one for audio outputs; "err" for a container that kind of output is not written in, and when
// there is no container.
#include "mediadata/CMediaInfo.h"
#include "mfc/CString.h"

inline constexpr char kNoFileExtension[] = "err";

CString VideoFileExtension(const CMediaInfo* container);
CString AudioFileExtension(const CMediaInfo* container);
