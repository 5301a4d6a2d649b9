#pragma once
// Base of the frame effects: processors that change a frame in place and may configure the scalers of
// their owner. Per frame the owner sets the frame to change as input data, copies the input colour
// and geometry of the scaler that reads that frame, and calls Apply(); after building its scalers it
// hands each to SetupVideoScaler once.
#include "enginebase/CVideoProcessor.h"

class CVideoScaler;

class CVideoEffect : public CVideoProcessor {
 public:
  ~CVideoEffect() override;

  // Sets up when needed, then changes the frame.
  void Apply();
  // Sets up once: again only after ResetFlags or a change of the input geometry, format or row order.
  void Initialize();
  virtual void ResetFlags() { mInitialized = false; }
  // The base leaves the scaler as it is.
  virtual void SetupVideoScaler(CVideoScaler* scaler) {}

 protected:
  virtual void InitializeSelf() {}
  virtual void ApplySelf() {}
  // A setup read from the old frame layout would step through the new frame with the old line size.
  void InputChanged() override { ResetFlags(); }

 private:
  bool mInitialized = false;
};
