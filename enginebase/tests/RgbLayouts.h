#pragma once
// Shared by the scaler tests: the RGB pixel layouts as written out here, independently of the code
// under test. RGB24 and the BGR 32-bit layouts hold B G R, kRgbx32 R G B x, kXbgr32 x B G R; the 16-bit
// words are little-endian.
#include "enginebase/CVideoScaler.h"

struct SRgbValue {
  int red, green, blue;
};

int RgbPixelSize(EColorFormat color);
// RGB24 lines are padded to whole 4-byte words.
int RgbLineSize(EColorFormat color, int width);
// The byte of a 32-bit pixel that holds no channel.
int RgbSpareByte(EColorFormat color);

// Stores the channels of a pixel; 16-bit layouts keep the top bits of each. The spare byte is left
// as it is.
void PutRgb(EColorFormat color, unsigned char* p, SRgbValue c);
// The channels of a pixel; 16-bit components come back in the top bits of their byte.
SRgbValue GetRgb(EColorFormat color, const unsigned char* p);
