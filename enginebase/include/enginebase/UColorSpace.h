#pragma once
// BT.601 integer colour-space tables and the 16-bit RGB packings. The tables are public data,
// built once while the library loads and only read afterwards.
#include "win32/Types.h"

class UColorSpace {
 public:
  static LONG sRedCy[256];
  static LONG sGreenCy[256];
  static LONG sBlueCy[256];
  static LONG sY[256];
  static LONG sCrRed[256];
  static LONG sCbGreen[256];
  static LONG sCrGreen[256];
  static LONG sCbBlue[256];
  static BYTE sClipingTable[1024];
  static BYTE* sCliping;  // valid for indexes -384 to 639
  static bool sInitialized;

  static const WORD sRGB555RMask, sRGB555GMask, sRGB555BMask;
  static const WORD sRGB565RMask, sRGB565GMask, sRGB565BMask;
  static const BYTE sRGB555RShift, sRGB555GShift, sRGB555BShift;
  static const BYTE sRGB565RShift, sRGB565GShift, sRGB565BShift;

  static WORD MakeRgb555(BYTE r, BYTE g, BYTE b);
  static WORD MakeRgb565(BYTE r, BYTE g, BYTE b);

  static bool Initialize();
};
