#pragma once
// The colour converter ("Video Scaler" in conversion graphs): any known uncompressed colour in,
// another colour and frame size out, placed by a scaling mode and the two display aspect ratios.
// Settings are taken under the receive lock, so they may change while frames flow.
#include "dshow/PropertyPages.h"
#include "enginebase/CAutoVideoConverter.h"
#include "videofilters/CVideoConverterFilter.h"

class CColorConverterFilter : public CVideoConverterFilter, public IColorConverterFilter, public ISpecifyPropertyPages {
 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr);
  CColorConverterFilter(LPUNKNOWN outer, HRESULT* phr);

  DECLARE_IUNKNOWN
  // IColorConverterFilter, ISpecifyPropertyPages, then the base's.
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  HRESULT SetAutoSize(bool autoSize) override;
  HRESULT SetWidth(USHORT width) override;
  HRESULT SetHeight(USHORT height) override;
  HRESULT SetUseStreamAspectRatio(bool use) override;
  HRESULT SetUseInputAspectRatio(bool use) override;
  HRESULT SetInputAspectRatio(double ratio) override;
  HRESULT SetOutputAspectRatio(double ratio) override;
  HRESULT SetVideoScaling(TVideoScaling scaling) override;
  HRESULT GetAutoSize(bool* autoSize) override;
  HRESULT GetWidth(USHORT* width) override;
  HRESULT GetHeight(USHORT* height) override;
  HRESULT GetUseStreamAspectRatio(bool* use) override;
  HRESULT GetUseInputAspectRatio(bool* use) override;
  HRESULT GetInputAspectRatio(double* ratio) override;
  HRESULT GetOutputAspectRatio(double* ratio) override;
  HRESULT GetVideoScaling(TVideoScaling* scaling) override;

  // Colour, Scaling, then Video Size.
  HRESULT GetPages(CAUUID* pages) override;

  bool CreateConverter() override;
  // Auto size: the output frame is the input's size; else the converter's target size.
  bool CheckOutputSize(const CMediaType* in, const CMediaType* out) override;
  // A VIDEOINFOHEADER2 gets the output aspect ratio as its picture aspect (4:3, 16:9, else
  // hundredths).
  void AdjustOutputType(CMediaType* type) override;
  // The target size (auto size) and the aspect ratios (when taken from the stream) of the input
  // type; a ratio whose divisor is 0 keeps the current one.
  void ReadInputType(const CMediaType* type) override;

 protected:
  // The filters that are colour converters with a converter of their own.
  CColorConverterFilter(LPCSTR name, LPUNKNOWN outer, REFCLSID clsid);

 private:
  CAutoVideoConverter* Converter() const { return static_cast<CAutoVideoConverter*>(mConverter.get()); }
  // Switching a flag on re-reads the connected input.
  HRESULT SetFlag(bool& flag, bool value);

  bool mAutoSize = true;
  bool mUseStreamAspectRatio = true;
  bool mUseInputAspectRatio = true;
};
