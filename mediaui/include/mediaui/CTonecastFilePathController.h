#pragma once
// The file line of the sound converter: MP3 and WAV files only.
#include "mediaui/CFilePathController.h"

class CTonecastFilePathController : public CFilePathController {
 public:
  using CFilePathController::CFilePathController;

  // Open: MP3 then WAV. Save: the filter of the container (MP3 or WAV); none for another.
  void FillPrompter(CFilePrompter* prompter) override;
};
