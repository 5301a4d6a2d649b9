#pragma once
// The video scaler: a chosen rectangle of the input frame into a chosen rectangle of an output
// frame of a chosen size and colour, without aspect logic. Connecting a pin resets that side's
// rectangle to the whole frame when the frame size changes, so rectangles are set after it.
#include "dshow/PropertyPages.h"
#include "videofilters/CVideoConverterFilter.h"

class CVideoScalerFilter : public CVideoConverterFilter, public IVideoScalerFilter, public ISpecifyPropertyPages {
 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr);
  CVideoScalerFilter(LPUNKNOWN outer, HRESULT* phr);

  DECLARE_IUNKNOWN
  // IVideoScalerFilter, ISpecifyPropertyPages, then the base's.
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  HRESULT SetInputX(USHORT x) override;
  HRESULT SetInputY(USHORT y) override;
  HRESULT SetInputWidth(USHORT width) override;
  HRESULT SetInputHeight(USHORT height) override;
  HRESULT SetOutputX(USHORT x) override;
  HRESULT SetOutputY(USHORT y) override;
  HRESULT SetOutputWidth(USHORT width) override;
  HRESULT SetOutputHeight(USHORT height) override;
  HRESULT SetTargetWidth(USHORT width) override;
  HRESULT SetTargetHeight(USHORT height) override;
  HRESULT GetInputX(USHORT* x) override;
  HRESULT GetInputY(USHORT* y) override;
  HRESULT GetInputWidth(USHORT* width) override;
  HRESULT GetInputHeight(USHORT* height) override;
  HRESULT GetOutputX(USHORT* x) override;
  HRESULT GetOutputY(USHORT* y) override;
  HRESULT GetOutputWidth(USHORT* width) override;
  HRESULT GetOutputHeight(USHORT* height) override;
  HRESULT GetTargetWidth(USHORT* width) override;
  HRESULT GetTargetHeight(USHORT* height) override;

  // Colour, then Video Specify.
  HRESULT GetPages(CAUUID* pages) override;

  // A plain CVideoConverter.
  bool CreateConverter() override;

 private:
  HRESULT Set(void (CVideoConverter::*setter)(USHORT), USHORT value);
  HRESULT Get(USHORT (CVideoConverter::*getter)() const, USHORT* value);
};
