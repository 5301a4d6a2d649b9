/*
 * Makes the file source a QuickTime decoder, or null when memory runs out.
 */
#include "mediaruntime/CQuickTimeFileInputFilters.h"

#include <new>

CFileSourceFilter* CQuickTimeFileInputFilters::MakeSource() { return new (std::nothrow) CQuickTimeDecoder(mGraph, "File"); }
