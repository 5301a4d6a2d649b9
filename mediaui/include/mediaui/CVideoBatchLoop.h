#pragma once
// The main program's loop: each item of a video list through a video converter.
#include "mediaui/CMediaBatchLoop.h"

class CVideoBatchLoop : public CMediaBatchLoop {
 public:
  CDirectShowAdministrator* CreateAdministrator() override;
  // The list's settings and the item into the converter, then Create and Play; a list that is no
  // video list fails every item.
  bool ProcessItem() override;
};
