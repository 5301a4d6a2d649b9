/*
 * Takes the extension from the media info through AudioFileExtension.
 */
#include "mediadata/CAudioFileNameMonitor.h"

#include "FileExtensions.h"

CString CAudioFileNameMonitor::GetExtension() const { return AudioFileExtension(GetMediaInfo()); }
