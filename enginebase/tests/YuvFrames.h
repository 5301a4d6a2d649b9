#pragma once
// Reference model for the YUV-reading scalers: frames of every YUV layout holding a test picture, the
// nearest-neighbour sample each output sample comes from, the mask rule, and the BT.601 integer formulas,
// all written from the layouts' and formulas' definitions, independently of the scalers.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "ScalerFrames.h"
#include "RgbLayouts.h"
#include "enginebase/CVideoScaler.h"

namespace yuvframes {

constexpr unsigned char kSpare = 0x5A;  // input bytes that are no sample (byte 0 of AYUV)

enum EPlane { kY, kU, kV };

struct SGeometry {
  const char* name;
  int width, height;  // of the input frame
  SFrameRect input;
  int targetWidth, targetHeight;
  SFrameRect output;  // on the chroma grid of every layout (multiples of 4)
};

struct SMode {
  bool flip;
  bool color;
  bool masked;
};

// Pixels per chroma sample; 0, 0 without chroma planes.
struct SGrid {
  int columns, rows;
};

SGrid ChromaGrid(EColorFormat c);
bool IsPlanar(EColorFormat c);
std::size_t FrameSize(EColorFormat c, int width, int height);
// Byte of sample (x, y) of a plane (chroma samples counted on the chroma grid) in a frame with lines of
// `width` pixels.
std::size_t SampleAt(EColorFormat c, EPlane p, int x, int y, int width, int height);
// The test picture: distinct values per plane and position.
unsigned char Picture(EPlane p, int x, int y);
// A frame of the layout holding the test picture.
std::vector<unsigned char> MakeFrame(EColorFormat c, int width, int height);
// Mask over the input frame: about three pixels in four may be written.
std::vector<unsigned char> MakeMask(int width, int height);

void Configure(CVideoScaler& s, EColorFormat in, EColorFormat out, const SGeometry& g, const SMode& m,
               const std::vector<unsigned char>& mask);

// Where output sample (j, i) of a plane of planeWidth x planeHeight samples comes from in the input plane,
// whose samples cover `grid` pixels: column and memory line in that plane.
struct SSource {
  int x, y;
};
SSource SourceOf(const SGeometry& g, bool flip, SGrid grid, int planeWidth, int planeHeight, int j, int i);
// Whether output pixel (x, y) of the rectangle may be written.
bool MaskAllows(const SGeometry& g, bool flip, const std::vector<unsigned char>& mask, int x, int y);

// Equal frames, or where the first difference lies.
::testing::AssertionResult SameBytes(const std::vector<unsigned char>& got, const std::vector<unsigned char>& want);

// The geometries and modes every scaler of the family is run through.
extern const std::vector<SGeometry> kGeometries;
extern const std::vector<SMode> kModes;
extern const EColorFormat kYuvLayouts[8];

constexpr BYTE kGreyU = 90, kGreyV = 170;  // set on every scaler under test

// An RGB output frame (101 to 107) as the YUV-to-RGB scalers write it: borders 0, each pixel converted
// from its own mapped luma and chroma samples, or the grey of its luma when `grey`; the byte of a 32-bit
// pixel that holds no channel, and line padding, keep what the buffer held.
std::vector<unsigned char> ExpectedRgb(EColorFormat in, EColorFormat out, const SGeometry& g, const SMode& m,
                                       bool grey, const std::vector<unsigned char>& input,
                                       const std::vector<unsigned char>& mask);
std::size_t RgbFrameSize(EColorFormat out, int width, int height);

// Runs a scaler over the input into a stale frame of `size` bytes and answers the frame.
std::vector<unsigned char> ScaleInto(CVideoScaler& s, std::vector<unsigned char>& input, std::size_t size);


int Clamp(int v);
int Red(int y, int u, int v);
int Green(int y, int u, int v);
int Blue(int y, int u, int v);
int GreyLevel(int y);

}  // namespace yuvframes
