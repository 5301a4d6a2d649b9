#include "enginebase/UColorSpace.h"

LONG UColorSpace::sRedCy[256];
LONG UColorSpace::sGreenCy[256];
LONG UColorSpace::sBlueCy[256];
LONG UColorSpace::sY[256];
LONG UColorSpace::sCrRed[256];
LONG UColorSpace::sCbGreen[256];
LONG UColorSpace::sCrGreen[256];
LONG UColorSpace::sCbBlue[256];
BYTE UColorSpace::sClipingTable[1024];
BYTE* UColorSpace::sCliping = nullptr;

const WORD UColorSpace::sRGB555RMask = 0x7C00, UColorSpace::sRGB555GMask = 0x03E0,
           UColorSpace::sRGB555BMask = 0x001F;
const WORD UColorSpace::sRGB565RMask = 0xF800, UColorSpace::sRGB565GMask = 0x07E0,
           UColorSpace::sRGB565BMask = 0x001F;
const BYTE UColorSpace::sRGB555RShift = 7, UColorSpace::sRGB555GShift = 2, UColorSpace::sRGB555BShift = 3;
const BYTE UColorSpace::sRGB565RShift = 8, UColorSpace::sRGB565GShift = 3, UColorSpace::sRGB565BShift = 3;

bool UColorSpace::sInitialized = UColorSpace::Initialize();

WORD UColorSpace::MakeRgb555(BYTE r, BYTE g, BYTE b) {
  return static_cast<WORD>((r & 0xF8) << 7 | (g & 0xF8) << 2 | b >> 3);
}

WORD UColorSpace::MakeRgb565(BYTE r, BYTE g, BYTE b) {
  return static_cast<WORD>((r & 0xF8) << 8 | (g & 0xFC) << 3 | b >> 3);
}

bool UColorSpace::Initialize() {
  for (LONG i = 0; i < 256; ++i) {
    sRedCy[i] = 66 * i;
    sGreenCy[i] = 129 * i;
    sBlueCy[i] = 25 * i;
    sY[i] = 149 * (i - 16);
    sCrRed[i] = 204 * (i - 128);
    sCbGreen[i] = -50 * (i - 128);
    sCrGreen[i] = -104 * (i - 128);
    sCbBlue[i] = 258 * (i - 128);
  }
  sCliping = sClipingTable + 384;
  for (LONG v = -384; v < 640; ++v) sCliping[v] = static_cast<BYTE>(v < 0 ? 0 : v > 255 ? 255 : v);
  sInitialized = true;
  return true;
}
