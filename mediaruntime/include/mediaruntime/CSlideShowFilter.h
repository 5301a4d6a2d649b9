#pragma once
// The program's still-pictures source, playing the slide show put together in its handler part.
#include "filters/PictureFilters.h"
#include "mediaruntime/CSlideShowHandler.h"
#include "mediaruntime/TSettingsSource.h"

class CSlideShowFilter : public TSettingsSource<IStillPictures, IID_IStillPictures>, public CSlideShowHandler {
 public:
  CSlideShowFilter(CDirectShowGraph* graph, const char* name);

  // Creates the source and hands it the frame size and the slides in order, which leave the
  // wrapper: a later Create has none unless they are added again. False, released, when it
  // cannot be created or has no IStillPictures.
  bool Create() override;
  // The path of the picture that ended the source's last run because it could not be read;
  // empty when none did, or without a source.
  CString GetFailedFile();
};
