/*
 * Takes the extension from the video table for the monitored media info.
 */
#include "mediadata/CVideoFileNameMonitor.h"

#include "FileExtensions.h"

CString CVideoFileNameMonitor::GetExtension() const { return VideoFileExtension(GetMediaInfo()); }
