#pragma once
// The still-pictures source: a slide show of picture files as one video stream, for the slide
// shows the media runtime plays and writes. Its settings interface, IStillPictures, is its pin's;
// it offers no property pages.
#include "dshowbase/CSource.h"

class CStillPicturesPin;

class CStillPicturesSource : public CSource {
 public:
  // Null, with E_OUTOFMEMORY, when the filter or its pin cannot be made.
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr);
  // Makes the pin; E_OUTOFMEMORY in *phr when it cannot.
  CStillPicturesSource(LPUNKNOWN outer, HRESULT* phr);

  DECLARE_IUNKNOWN
  // IStillPictures and ISpecifyPropertyPages are asked of the pin (which answers the first
  // only); everything else of the filter.
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

 private:
  CStillPicturesPin* mPin = nullptr;  // one of the source's pins, which it deletes
};
