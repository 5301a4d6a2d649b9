/*
 * Adds picture effects to the automatic video converter. Convert makes the effect object when
 * there is none, and the scaling steps apply it to the frame just before the last scaler reads it.
 * Colourless effects also switch off colour in the scalers and send RGB input through a UYVY
 * bridge frame. A change of effect resets everything, so scalers, bridge and effect object are
 * built again to match.
 */
#include "videofilters/CEffectVideoConverter.h"

#include <new>

#include "enginebase/CLineArtVideoEffect.h"
#include "enginebase/CSculptureVideoEffect.h"
#include "enginebase/CSepiaVideoEffect.h"
#include "enginebase/CVideoScaler.h"

namespace {

bool IsRgbInput(EColorFormat color) {
  return color == kRgb555 || color == kRgb565 || color == kRgb24 || color == kRgba32 || color == kRgb32;
}

}  // namespace

CEffectVideoConverter::CEffectVideoConverter() = default;

CEffectVideoConverter::~CEffectVideoConverter() = default;

void CEffectVideoConverter::SetEffect(int effect) {
  // Setting the same effect again must not throw away working scalers.
  if (effect == mEffect) return;
  mEffect = effect;
  // The scalers' colour and bridge depend on the effect too.
  Reset();
}

bool CEffectVideoConverter::IsColourless() const {
  return mEffect == kGreyScale || mEffect == kSepia || mEffect == kLineArt || mEffect == kSculpture;
}

std::unique_ptr<CVideoEffect> CEffectVideoConverter::MakeEffect() const {
  switch (mEffect) {
    case kSepia: return std::unique_ptr<CVideoEffect>(new (std::nothrow) CSepiaVideoEffect);
    case kLineArt: return std::unique_ptr<CVideoEffect>(new (std::nothrow) CLineArtVideoEffect);
    case kSculpture: return std::unique_ptr<CVideoEffect>(new (std::nothrow) CSculptureVideoEffect);
    // Grey scale needs no object, as switching off the scalers' colour is enough. Null also
    // results when memory runs out, and the frame is then converted without the object's step.
    default: return nullptr;
  }
}

void CEffectVideoConverter::Reset() {
  CAutoVideoConverter::Reset();
  mEffectObject.reset();
}

void CEffectVideoConverter::Convert(unsigned char* in, unsigned char* out, double time) {
  // Made before the base conversion, because Initialize and the scaling steps use the object if it
  // is there.
  if (!mEffectObject) mEffectObject = MakeEffect();
  CAutoVideoConverter::Convert(in, out, time);
}

void CEffectVideoConverter::Initialize() {
  // Noted before the base call, which may create the scalers. The effect then adjusts them once
  // after they are built, not again for later frames.
  const bool built = GetScaler1() != nullptr;
  CAutoVideoConverter::Initialize();
  if (built || !mEffectObject) return;
  for (CVideoScaler* scaler : {GetScaler1(), GetScaler2()})
    if (scaler) mEffectObject->SetupVideoScaler(scaler);
}

// Lets the base decide first, then forces a bridge for a colourless effect on RGB input, so the
// effect works on UYVY and not on RGB pixels.
bool CEffectVideoConverter::NeedBridge(EColorFormat& color, USHORT& width, USHORT& height) {
  const bool bridge = CAutoVideoConverter::NeedBridge(color, width, height);
  if (!IsColourless() || !IsRgbInput(GetInputColor())) return bridge;
  color = kUyvy;
  // If the base wanted a bridge its size is kept and just the colour replaced. If not, the bridge
  // gets the full original size, so the first scaler changes only the colour format.
  if (!bridge) {
    width = GetOriginalWidth();
    height = GetOriginalHeight();
  }
  return true;
}

void CEffectVideoConverter::InitializeScalers() {
  CAutoVideoConverter::InitializeScalers();
  if (!IsColourless()) return;
  for (CVideoScaler* scaler : {GetScaler1(), GetScaler2()})
    if (scaler) scaler->SetColor(false);
}

// Gives the effect the same layout, rectangle and flip as the scaler that reads the frame next, so
// it changes the very pixels that scaler will use. mEffectObject must not be null.
void CEffectVideoConverter::ApplyEffect(unsigned char* frame, const CVideoScaler& reader) {
  CVideoEffect& effect = *mEffectObject;
  effect.SetInputData(frame);
  effect.SetInputColor(reader.GetInputColor());
  effect.SetOriginalWidth(reader.GetOriginalWidth());
  effect.SetOriginalHeight(reader.GetOriginalHeight());
  effect.SetInputX(reader.GetInputX());
  effect.SetInputY(reader.GetInputY());
  effect.SetInputWidth(reader.GetInputWidth());
  effect.SetInputHeight(reader.GetInputHeight());
  effect.SetInputImageWidth(reader.GetInputImageWidth());
  effect.SetInputImageHeight(reader.GetInputImageHeight());
  effect.SetFlip(reader.GetFlip());
  effect.Apply();
}

void CEffectVideoConverter::ScaleWithBridge(unsigned char* in, unsigned char* out) {
  CVideoScaler& first = *GetScaler1();
  CVideoScaler& second = *GetScaler2();
  first.SetInputData(in);
  second.SetOutputData(out);
  first.Scale();
  // The effect has to run between the two scalers: the first has just filled the bridge buffer,
  // and the second reads it. The cast is needed because the effect writes into that buffer.
  if (mEffectObject) ApplyEffect(const_cast<unsigned char*>(GetBridgeBuffer()), second);
  second.Scale();
}

void CEffectVideoConverter::ScaleWithoutBridge(unsigned char* in, unsigned char* out) {
  // With no bridge the effect works on the caller's input frame itself, so that buffer is changed.
  if (mEffectObject) ApplyEffect(in, *GetScaler1());
  CAutoVideoConverter::ScaleWithoutBridge(in, out);
}
