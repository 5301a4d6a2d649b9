#pragma once
// Shared by the tests of the RGB-to-YUV scalers: small RGB input frames made from a known picture,
// a mask, and the output frame that the closed formulas give for a case, built from the layouts'
// byte addresses as written out here (nothing of the code under test is called).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScalerFrames.h"
#include "HexLines.h"
#include "RgbLayouts.h"
#include "enginebase/CVideoScaler.h"

constexpr BYTE kTestGreyU = 115;  // the sepia chroma
constexpr BYTE kTestGreyV = 151;

struct SRgbYuvCase {
  std::string name;
  EColorFormat input;
  USHORT originalWidth, originalHeight;
  SFrameRect inputRect;
  EColorFormat output;
  USHORT targetWidth, targetHeight;
  SFrameRect outputRect;  // on the output layout's chroma grid
  bool flip;
  bool colour;
  bool masked;
};

// The case's input frame, and the scaler set up for the case (a mask must outlive the scaling).
std::vector<unsigned char> MakeRgbYuvInput(const SRgbYuvCase& c);
void SetUpRgbYuvCase(CVideoScaler& s, const SRgbYuvCase& c, const unsigned char* mask);
// Sets the scaler up for the case, scales one frame into a stale output buffer and answers it.
std::vector<unsigned char> ScaleRgbYuvCase(CVideoScaler& scaler, const SRgbYuvCase& c);
// What that buffer must hold.
std::vector<unsigned char> ExpectedRgbYuvFrame(const SRgbYuvCase& c);
// The bytes as lines of hex, 16 bytes a line, for readable failures.
std::vector<std::string> RgbYuvHex(const std::vector<unsigned char>& frame);

// Runs each case on a fresh scaler.
template <class TScaler>
void ExpectRgbYuvCases(const std::vector<SRgbYuvCase>& cases) {
  for (const SRgbYuvCase& c : cases) {
    TScaler scaler;
    EXPECT_EQ(RgbYuvHex(ScaleRgbYuvCase(scaler, c)), RgbYuvHex(ExpectedRgbYuvFrame(c))) << c.name;
  }
}

// The output layouts the scalers write.
inline const std::vector<EColorFormat> kRgbYuvLayouts = {kAyuv, kUyvy, kYuy2, kYvyu, kIyuv, kYv12, kYvu9, kYOnly};

// Every layout of `layouts` on the geometry of `base`, named after both.
std::vector<SRgbYuvCase> ForEachLayout(const SRgbYuvCase& base, const std::vector<EColorFormat>& layouts);
