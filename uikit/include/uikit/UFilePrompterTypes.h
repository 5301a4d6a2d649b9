#pragma once
// The file-type filters of the open and save prompts for media files. Patterns are
// ';'-separated wildcards matched in either case (PathMatchSpecA).
#include <vector>

#include "win32/Types.h"

class CFilePrompter;

struct SFileFilter {
  const char* pattern;      // "*.avi"
  const char* description;  // "AVI - Audio Visual Interleave (*.avi)"
};

class UFilePrompterTypes {
 public:
  // List 1: the video formats (whatever the media kind). List 2: the formats of a media kind,
  // 1 video, 2 audio, any other value both. Any other list has no filters.
  static std::vector<SFileFilter> GetOpenFilters(LONG media, LONG list);
  // The one save filter of a media kind (1 video, 2 audio) and container (ESplitterType: 1 AVI,
  // 2 MPEG-1, 4 Windows Media, 5 WAV, 1000 Ogg); null for a combination without one.
  static const SFileFilter* GetSaveFilter(LONG media, LONG container);

  // Add those filters to a prompter, in order; a null prompter is ignored.
  static void FillOpenPrompter(CFilePrompter* prompter, LONG media, LONG list);
  static void FillSavePrompter(CFilePrompter* prompter, LONG media, LONG container);
};
