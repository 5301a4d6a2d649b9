#include "FileConversion.h"

#include "mediaruntime/CFileInputFilters.h"
#include "winkit/UFileUtils.h"

bool OpenFileInput(CDirectShowInputFilters* set, bool wantVideo, bool wantAudio, EAudioType audioType,
                   const char* path) {
  auto* filters = dynamic_cast<CFileInputFilters*>(set);
  if (!filters) return false;
  filters->SetWantVideo(wantVideo);
  filters->SetWantAudio(wantAudio);
  filters->SetAudioType(audioType);
  filters->SetFilePath(path);
  return filters->Create();
}

CString ConvertingText(const char* inputPath, const char* outputPath) {
  // The names are scratch texts of one ring: each is copied out before the next is taken.
  const CString output = UFileUtils::GetFileNameOnly(outputPath);
  if (!inputPath) return "Converting to " + output;
  const CString input = UFileUtils::GetFileNameOnly(inputPath);
  return "Converting " + input + " to " + output;
}
