#include "FileConversion.h"

#include <cstdio>

#include "enginebase/UStringBuffer.h"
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

char* ConvertingText(const char* inputPath, const char* outputPath) {
  // The names are scratch texts of the same ring as the result: copied out before it is taken.
  char input[UStringBuffer::kSize];
  char output[UStringBuffer::kSize];
  std::snprintf(input, sizeof input, "%s", UFileUtils::GetFileNameOnly(inputPath));
  std::snprintf(output, sizeof output, "%s", UFileUtils::GetFileNameOnly(outputPath));
  char* text = UStringBuffer::Reserve(UStringBuffer::kSize);
  if (inputPath)
    std::snprintf(text, UStringBuffer::kSize, "Converting %s to %s", input, output);
  else
    std::snprintf(text, UStringBuffer::kSize, "Converting to %s", output);
  return text;
}
