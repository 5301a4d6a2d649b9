#pragma once
// The background audio file of a slide show: its path, container and audio type. Classes that mix
// it in read the fields directly.
#include "mediatypes/MediaTypes.h"
#include "mfc/CString.h"

class CAudioFileHandler {
 public:
  virtual ~CAudioFileHandler() = default;

  void SetAudioFile(const char* path) { mAudioFile = path; }
  void SetAudioFileSplitterType(ESplitterType type) { mAudioFileSplitterType = type; }
  void SetAudioFileAudioType(EAudioType type) { mAudioFileAudioType = type; }
  // The three values into the other handler; nothing for null.
  void CopyAudioInfoTo(CAudioFileHandler* other) const;

  CString mAudioFile;
  ESplitterType mAudioFileSplitterType = kSplitterAuto;
  EAudioType mAudioFileAudioType = kAudioNone;
};
