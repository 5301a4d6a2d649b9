/*
 * Takes the extension from the list's output type through AudioFileExtension.
 */
#include "mediadata/CAudioBatchFileNameMonitor.h"

#include "FileExtensions.h"

CString CAudioBatchFileNameMonitor::GetExtension() const {
  return AudioFileExtension(GetOutputType());
}
