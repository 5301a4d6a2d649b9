#pragma once
// An automatic converter that applies one picture effect while it converts. Grey-type effects
// switch the colour of the scalers off; the others change the picture between the two scaling
// stages (on the bridge frame), or the input frame itself when there is no bridge. RGB input of
// a colourless effect always goes through a UYVY bridge, so the effect works on YUV.
//
// Codes: 0 none, 100 grey scale, 101 sepia, 200 line art, 201 sculpture; any other is none.
// One thread at a time, like every converter.
#include <memory>

#include "enginebase/CAutoVideoConverter.h"
#include "enginebase/CVideoEffect.h"

class CEffectVideoConverter : public CAutoVideoConverter {
 public:
  static constexpr int kNoEffect = 0;
  static constexpr int kGreyScale = 100;
  static constexpr int kSepia = 101;
  static constexpr int kLineArt = 200;
  static constexpr int kSculpture = 201;

  CEffectVideoConverter();
  ~CEffectVideoConverter() override;

  // A new code resets the converter and drops the effect object (the next Convert makes the new
  // one); the same code changes nothing.
  void SetEffect(int effect);
  int GetEffect() const { return mEffect; }
  // The effect object in use; null before the first Convert after a change, and for codes
  // without one.
  const CVideoEffect* GetEffectObject() const { return mEffectObject.get(); }

  // The scalers and the bridge, and the effect object, are made again at the next Convert.
  void Reset() override;
  // Makes the effect object when there is none, then converts.
  void Convert(unsigned char* in, unsigned char* out, double time) override;

 protected:
  // The base's, then the effect object sets up each scaler (sepia's grey chroma).
  void Initialize() override;
  // A UYVY bridge for a colourless effect on RGB input (at the input's size when the base
  // wanted none); otherwise the base's answer.
  bool NeedBridge(EColorFormat& color, USHORT& width, USHORT& height) override;
  // The base's, then the colour off in each scaler for a colourless effect.
  void InitializeScalers() override;
  void ScaleWithBridge(unsigned char* in, unsigned char* out) override;
  void ScaleWithoutBridge(unsigned char* in, unsigned char* out) override;

 private:
  bool IsColourless() const;
  std::unique_ptr<CVideoEffect> MakeEffect() const;
  // Applies the effect to `frame`, described as `reader` (the scaler that reads it) sees it.
  void ApplyEffect(unsigned char* frame, const CVideoScaler& reader);

  int mEffect = kNoEffect;
  std::unique_ptr<CVideoEffect> mEffectObject;
};
