#pragma once
// The file line of the sound converter, offering MP3 and WAV files only.
#include "mediaui/CFilePathPanel.h"

class CTonecastFilePathPanel : public CFilePathPanel {
 public:
  using CFilePathPanel::CFilePathPanel;

 protected:
  CFilePathController* CreateController() override;
};
