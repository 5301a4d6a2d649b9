/*
 * Looks up a container's splitter type in a single table and returns the video or audio column of
 * its row.
 */
#include "FileExtensions.h"

namespace {

// A row may hold kNoFileExtension in one column, so a container that is found can still yield it,
// as MPEG-2 does for audio.
struct SExtensions {
  ESplitterType container;
  const char* video;
  const char* audio;
};

constexpr SExtensions kExtensions[] = {
    {kSplitterAvi, "avi", "avi"},
    {kSplitterMpeg1, "mpg", "mp3"},
    {kSplitterMpeg2, "mpg", kNoFileExtension},
    {kSplitterWindowsMedia, "wmv", "wma"},
    {kSplitterWav, kNoFileExtension, "wav"},
    {kSplitterOgg, kNoFileExtension, "ogg"},
};

// Returns null both for a missing container and for a type without a row; the callers turn either
// into kNoFileExtension.
const SExtensions* Find(const CMediaInfo* container) {
  if (!container) return nullptr;
  for (const SExtensions& entry : kExtensions)
    if (entry.container == container->GetSplitterType()) return &entry;
  return nullptr;
}

}  // namespace

CString VideoFileExtension(const CMediaInfo* container) {
  const SExtensions* entry = Find(container);
  return entry ? entry->video : kNoFileExtension;
}

CString AudioFileExtension(const CMediaInfo* container) {
  const SExtensions* entry = Find(container);
  return entry ? entry->audio : kNoFileExtension;
}
