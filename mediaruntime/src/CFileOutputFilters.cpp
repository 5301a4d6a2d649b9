/*
 * Gives the file writer its path before the base creates filters.
 */
#include "mediaruntime/CFileOutputFilters.h"

bool CFileOutputFilters::CreateFilters() {
  if (mFileWriter) mFileWriter->SetFilePath(mFilePath);
  return CBufferedOutputFilters::CreateFilters();
}
