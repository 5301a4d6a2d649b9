#pragma once
// Each item of an audio list through an audio converter.
#include "mediaui/CMediaBatchLoop.h"

class CAudioBatchLoop : public CMediaBatchLoop {
 public:
  CDirectShowAdministrator* CreateAdministrator() override;
  // A list that is no audio list fails every item.
  bool ProcessItem() override;
};
