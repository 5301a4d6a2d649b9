#pragma once
// The video effect: a colour converter that applies one picture effect while it converts. Its
// settings are taken under the receive lock, like the colour converter's.
#include "videofilters/CColorConverterFilter.h"
#include "videofilters/CEffectVideoConverter.h"

class CVideoEffectFilter : public CColorConverterFilter, public IVideoEffectFilter {
 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr);
  CVideoEffectFilter(LPUNKNOWN outer, HRESULT* phr);

  DECLARE_IUNKNOWN
  // E_POINTER for no out pointer; IVideoEffectFilter, then the colour converter's.
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  HRESULT SetEffect(int effect) override;
  HRESULT GetEffect(int* effect) override;
  HRESULT SetSensitivity(BYTE sensitivity) override { return S_OK; }
  HRESULT GetSensitivity(BYTE* sensitivity) override;

  // Colour, Scaling, Video Size, then Video Effect.
  HRESULT GetPages(CAUUID* pages) override;
  bool CreateConverter() override;

  // The converter, for the tests' look at its effect object.
  const CEffectVideoConverter& EffectConverter() const { return *Converter(); }

 private:
  CEffectVideoConverter* Converter() const { return static_cast<CEffectVideoConverter*>(mConverter.get()); }
};
