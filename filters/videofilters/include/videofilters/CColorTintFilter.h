#pragma once
// The colour tint: an in-place video filter that hands every frame to its tinter, which leaves
// it as it is, so the frames go on exactly as they came. Its settings interface has no id and is
// never handed out: QueryInterface gives only the base filter's interfaces.
#include "filterbase/CPassThroughFilter.h"
#include "videofilters/CColorTinter.h"

// The tint settings: S_OK, except E_FAIL from a getter given a null pointer.
struct IColorTintFilter : IUnknown {
  virtual HRESULT SetTintColor(BYTE red, BYTE green, BYTE blue) = 0;
  virtual HRESULT SetTint(BYTE u, BYTE v) = 0;
  // Up to 16; a larger value is ignored.
  virtual HRESULT SetStrength(BYTE strength) = 0;
  virtual HRESULT GetTint(BYTE* u, BYTE* v) = 0;
  virtual HRESULT GetStrength(BYTE* strength) = 0;
};

class CColorTintFilter : public CPassThroughFilter, public IColorTintFilter {
 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr);
  CColorTintFilter(LPUNKNOWN outer, HRESULT* phr);

  DECLARE_IUNKNOWN

  HRESULT SetTintColor(BYTE red, BYTE green, BYTE blue) override;
  HRESULT SetTint(BYTE u, BYTE v) override;
  HRESULT SetStrength(BYTE strength) override;
  HRESULT GetTint(BYTE* u, BYTE* v) override;
  HRESULT GetStrength(BYTE* strength) override;

  // VIDEOINFO or VIDEOINFOHEADER2 with a block, of any known colour (RGB8 too); else E_FAIL.
  HRESULT CheckInputType(const CMediaType* type) override;
  // The base's, then the tinter takes the frame of the type (either pin).
  HRESULT SetMediaType(PIN_DIRECTION direction, const CMediaType* type) override;
  // The tinter over the frame; S_OK.
  HRESULT Transform(IMediaSample* sample) override;

  const CColorTinter& Tinter() const { return mTinter; }

 private:
  CColorTinter mTinter;
};
