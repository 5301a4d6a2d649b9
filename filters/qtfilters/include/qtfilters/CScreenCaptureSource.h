#pragma once
// The screen capture source: a live video source of one pin (CScreenCapturePin) grabbing the
// screen at a set frame rate. The settings interfaces and the property pages are the pin's and
// are answered by the filter too. Created by class id only (MERIT_DO_NOT_USE).
#include "dshowbase/CSource.h"

class CScreenCapturePin;

class CScreenCaptureSource : public CSource {
 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr);

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  // The pin's clock follows the state: a run lets it go on, a pause holds it, a stop makes a
  // waiting frame give up.
  HRESULT Run(REFERENCE_TIME start) override;
  HRESULT Pause() override;
  HRESULT Stop() override;

 private:
  CScreenCaptureSource(LPUNKNOWN outer, HRESULT* phr);
  CScreenCapturePin* Pin();
};
