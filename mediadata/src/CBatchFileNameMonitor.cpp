/*
 * Names each output after its input: the input's file name with the extension replaced. With "wav"
 * as extension, song.mp3 gives song.wav.
 */
#include "mediadata/CBatchFileNameMonitor.h"

#include "FileExtensions.h"
#include "winkit/UFileUtils.h"

void CBatchFileNameMonitor::UpdateFile(CAudioReader* item) {
  if (!item) return;
  const CString name = item->GetInputFile().GetFileNameOnly();
  item->GetOutputFile().SetFilePath(UFileUtils::ReplaceExtension(name, GetExtension()));
}

// Derived monitors override this with the extension of their output type.
CString CBatchFileNameMonitor::GetExtension() const { return kNoFileExtension; }
