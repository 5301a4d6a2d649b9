#pragma once
// Settings for laying one picture over a frame with a transparent colour: the frame is the
// processor's input side, the picture the overlay side below. It draws nothing itself; subclasses that
// build state from the overlay settings drop it in ResetFlags, which every change of the overlay's
// format or size calls.
#include "enginebase/CVideoProcessor.h"

class CVideoOverlay : public CVideoProcessor {
 public:
  ~CVideoOverlay() override;

  // Each stores only a changed value and then calls ResetFlags.
  void SetOverlayColor(EColorFormat color);
  void SetOverlayWidth(USHORT width);
  void SetOverlayHeight(USHORT height);
  void SetOverlayImageWidth(USHORT width);
  void SetOverlayImageHeight(USHORT height);
  // Store only: state built from the format and size stays valid.
  void SetTransperantR(BYTE red) { mTransparentRed = red; }
  void SetTransperantG(BYTE green) { mTransparentGreen = green; }
  void SetTransperantB(BYTE blue) { mTransparentBlue = blue; }
  void SetOverlayData(unsigned char* data) { mOverlayData = data; }  // not owned

  EColorFormat GetOverlayColor() const { return mOverlayColor; }
  USHORT GetOverlayWidth() const { return mOverlayWidth; }
  USHORT GetOverlayHeight() const { return mOverlayHeight; }
  USHORT GetOverlayImageWidth() const { return mOverlayImageWidth; }
  USHORT GetOverlayImageHeight() const { return mOverlayImageHeight; }
  USHORT GetTransperantR() const { return mTransparentRed; }
  USHORT GetTransperantG() const { return mTransparentGreen; }
  USHORT GetTransperantB() const { return mTransparentBlue; }
  unsigned char* GetOverlayData() const { return mOverlayData; }

  virtual void ResetFlags() {}

 private:
  template <typename T>
  void StoreOverlay(T& field, T value);

  EColorFormat mOverlayColor{};
  USHORT mOverlayWidth = 0;
  USHORT mOverlayHeight = 0;
  USHORT mOverlayImageWidth = 0;
  USHORT mOverlayImageHeight = 0;
  BYTE mTransparentRed = 0;
  BYTE mTransparentGreen = 0;
  BYTE mTransparentBlue = 0;
  unsigned char* mOverlayData = nullptr;
};
