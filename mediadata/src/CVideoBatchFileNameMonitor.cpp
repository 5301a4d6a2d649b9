/*
 * Takes the extension from the video table for the batch's output type.
 */
#include "mediadata/CVideoBatchFileNameMonitor.h"

#include "FileExtensions.h"

CString CVideoBatchFileNameMonitor::GetExtension() const {
  return VideoFileExtension(GetOutputType());
}
