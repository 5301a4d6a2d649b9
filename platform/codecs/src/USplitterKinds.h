#pragma once
// The splitters this module realises: for each class id the containers it takes (FFmpeg demuxer
// names), how its output pins are named, and whether it reads its own file (the Windows Media
// readers, with IFileSourceFilter) instead of an async reader's stream, and whether the
// container counts video frames (an AVI index holds one entry a frame, DV has one fixed rate), and
// whether it refuses MPEG-2 program streams (the MPEG-1 splitter reads system streams of MPEG-1).
#include "com/Guid.h"
#include "dshow/Types.h"

enum class EPinNames {
  kByStream,  // "Stream 00", "Stream 01" … by the container's stream number
  kByType,    // "Video", "Audio" ("Video 2" … for more of a kind)
};

struct SSplitterKind {
  const CLSID* clsid;
  const char* families;
  EPinNames pinNames;
  bool readsFile;
  bool countsFrames;  // seeking in frames of the first video stream (TIME_FORMAT_FRAME)
  bool mpeg1Packs;    // program streams of MPEG-1 packs only: an MPEG-2 one is refused
};

class USplitterKinds {
 public:
  // The splitter of this class id; null when none.
  static const SSplitterKind* Find(REFCLSID clsid);
};
