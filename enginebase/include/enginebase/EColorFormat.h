#pragma once
// Pixel format codes of every frame the engine converts, scales or analyses. 0 means no format,
// or an automatic choice where a caller allows one.
#include "win32/Types.h"

enum EColorFormat : LONG {
  kRgb8 = 100,    // one palette index per pixel
  kRgb555 = 101,  // little-endian word: bits 14-10 red, 9-5 green, 4-0 blue
  kRgb565 = 102,  // little-endian word: bits 15-11 red, 10-5 green, 4-0 blue
  kRgb24 = 103,   // bytes blue, green, red; lines padded to 4 bytes
  kRgbx32 = 104,  // bytes red, green, blue, unused
  kXbgr32 = 105,  // bytes unused, blue, green, red
  kRgba32 = 106,  // bytes blue, green, red, alpha
  kRgb32 = 107,   // bytes blue, green, red, unused
  kAyuv = 200,    // packed 4:4:4: byte 0 no sample, then Y, U, V
  kUyvy = 201,    // packed 4:2:2: U, Y0, V, Y1
  kY411 = 202,    // named for media types only
  kY211 = 203,    // named for media types only
  kYuy2 = 204,    // packed 4:2:2: Y0, U, Y1, V
  kYvyu = 205,    // packed 4:2:2: Y0, V, Y1, U
  kIf09 = 206,    // named for media types only
  kIyuv = 207,    // planar 4:2:0: Y, U, V planes
  kYv12 = 208,    // planar 4:2:0: Y, V, U planes
  kYvu9 = 209,    // planar 4:1:0: Y, V, U planes
  kYOnly = 1000,  // one plane of 8-bit luma
};
