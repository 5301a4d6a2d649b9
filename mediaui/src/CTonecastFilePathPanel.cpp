/*
 * Gives the file path panel a tonecast controller for the panel's own direction, open or save.
 */
#include "mediaui/CTonecastFilePathPanel.h"

#include "mediaui/CTonecastFilePathController.h"

CFilePathController* CTonecastFilePathPanel::CreateController() { return new CTonecastFilePathController(IsOpen()); }
