#pragma once
// The motion detector: a colour converter whose converter follows the moving part of the
// picture and scales it to the output. Its settings are taken under the receive lock, like the
// colour converter's.
#include "enginebase/CMotionVideoConverter.h"
#include "videofilters/CColorConverterFilter.h"

class CMotionDetectorFilter : public CColorConverterFilter, public IMotionDetectorFilter {
 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr);
  CMotionDetectorFilter(LPUNKNOWN outer, HRESULT* phr);

  DECLARE_IUNKNOWN
  // E_POINTER for no out pointer; IMotionDetectorFilter, then the colour converter's.
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  HRESULT SetSensitivity(BYTE sensitivity) override;
  HRESULT SetMotionDuration(double seconds) override;
  HRESULT GetSensitivity(BYTE* sensitivity) override;
  HRESULT GetMotionDuration(double* seconds) override;
  HRESULT GetReserved(USHORT* reserved) override;
  HRESULT GetMotionArea(USHORT* left, USHORT* right, USHORT* top, USHORT* bottom) override;

  // Colour, Scaling, Video Size, then Motion Detection.
  HRESULT GetPages(CAUUID* pages) override;
  bool CreateConverter() override;

 private:
  // The motion converter with its motion area in reach.
  class CAreaConverter : public CMotionVideoConverter {
   public:
    // False, with the edges left alone, while no motion is on record.
    bool FindMotionArea(USHORT& left, USHORT& right, USHORT& top, USHORT& bottom) const;
  };

  CAreaConverter* Converter() const { return static_cast<CAreaConverter*>(mConverter.get()); }
};
