#pragma once
// Sepia changes no pixel either: it gives the owner's scalers a brownish chroma for their grey path.
#include "enginebase/CVideoEffect.h"

class CSepiaVideoEffect : public CVideoEffect {
 public:
  static constexpr BYTE kSepiaU = 115;
  static constexpr BYTE kSepiaV = 151;

  void SetupVideoScaler(CVideoScaler* scaler) override;
};
