#pragma once
// The grey-scale effect changes no pixel: the owner's scalers, run without colour, write the grey
// picture. Its setup reads where the luma samples of the input frame lie, for the effects built on it.
#include "enginebase/CVideoEffect.h"

class CGreyScaleVideoEffect : public CVideoEffect {
 protected:
  void InitializeSelf() override;

  // False for layouts without luma (RGB, palette, named-only): effects leave such frames alone.
  bool HasLuma() const { return mHasLuma; }
  BYTE GetYBytePerPixel() const { return mYBytePerPixel; }
  SHORT GetYLineSize() const { return mYLineSize; }
  // Byte of the first luma sample inside a pixel group.
  BYTE GetYPosition() const { return mYPosition; }

 private:
  BYTE mYBytePerPixel = 0;
  SHORT mYLineSize = 0;
  BYTE mYPosition = 0;
  bool mHasLuma = false;
};
