/*
 * Tests the frame handling that CVideoScaler gives its subclasses: addressing, black borders,
 * rectangle rounding, masks and the decision when to set up again. The subclasses here write
 * letters instead of scaled pixels, so the output bytes show which sample landed where. A typical
 * test describes input and output, hands over a buffer filled with kStale, calls Scale and
 * compares the bytes as text, where a question mark is a byte nobody wrote. The lifecycle tests
 * count the calls that Scale makes to Initialize, Black and the colour or grey path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "ScalerFrames.h"
#include "enginebase/CVideoScaler.h"

namespace {

// Writes the output rectangle the way the format scalers do: every sample through the base's
// addressing and under the mask. Pixels of single-plane layouts become 'P'; YUV samples 'L', 'U', 'V'.
class CMarkingScaler : public CVideoScaler {
 public:
  int initializeCount = 0;
  int blackCount = 0;
  int colorCount = 0;

  // Counts and then runs the real blacking, because the frame tests also check the bytes it
  // writes.
  void Black() override {
    ++blackCount;
    CVideoScaler::Black();
  }

 protected:
  void Initialize() override {
    ++initializeCount;
    CVideoScaler::Initialize();
  }

  void ColorScaleSelf() override {
    ++colorCount;
    Mark('P', 'L', 'U', 'V');
  }

  // Writes the whole output rectangle once. Both the colour and the grey path go through here and
  // differ only in the marks.
  void Mark(unsigned char pixel, unsigned char luma, unsigned char u, unsigned char v) {
    // The range check relies on the single-plane formats lying together in the enum, from kRgb8 to
    // kRgb32.
    if (GetOutputColor() >= kRgb8 && GetOutputColor() <= kRgb32) {
      MarkSinglePlane(pixel);
      return;
    }
    // The plane starts of a packed layout all address the same pixel, so the sample position is
    // added: for YUY2 that is 0 for Y, 1 for U and 3 for V. Planar layouts have 0 for all three.
    const SYuvPositions p = GetOutputYuvPositions();
    MarkPlane(GetOutputYDataStart() + p.y, GetOutputYBytePerPixel(), GetOutputYLineSize(), GetOutputYWidth(),
              GetOutputYHeight(), luma);
    // Luma-only output has no chroma start, and its chroma width and height are 0, which MarkPlane
    // would divide by.
    if (!GetOutputUDataStart()) return;
    MarkPlane(GetOutputUDataStart() + p.u, GetOutputUBytePerPixel(), GetOutputULineSize(), GetOutputUWidth(),
              GetOutputUHeight(), u);
    MarkPlane(GetOutputVDataStart() + p.v, GetOutputVBytePerPixel(), GetOutputVLineSize(), GetOutputVWidth(),
              GetOutputVHeight(), v);
  }

 private:
  void MarkSinglePlane(unsigned char value) {
    unsigned char* line = GetOutputDataStart();
    // The output line size stays positive even when flipped, so i counts lines in memory order and
    // GetMask has to map them to picture lines.
    for (USHORT i = 0; i < GetOutputHeight(); ++i, line += GetOutputLineSize()) {
      for (USHORT j = 0; j < GetOutputWidth(); ++j) {
        if (GetMask(j, i)) std::memset(line + j * GetOutputBytePerPixel(), value, GetOutputBytePerPixel());
      }
    }
  }

  // A chroma sample is written under the mask of the first pixel it covers.
  void MarkPlane(unsigned char* start, BYTE step, USHORT lineSize, USHORT width, USHORT height, unsigned char value) {
    // Pixels covered by one sample in each direction. A YVU9 rectangle of 8 x 4 has 2 x 1 chroma
    // samples, so both are 4; for luma both are 1.
    const USHORT columns = GetOutputWidth() / width, rows = GetOutputHeight() / height;
    for (USHORT i = 0; i < height; ++i) {
      for (USHORT j = 0; j < width; ++j) {
        if (GetMask(j * columns, i * rows)) start[i * lineSize + j * step] = value;
      }
    }
  }
};

// Adds a grey path that writes lower-case marks and the grey chroma bytes.
class CGreyMarkingScaler : public CMarkingScaler {
 public:
  int greyCount = 0;

 protected:
  void GreyScaleScaleSelf() override {
    ++greyCount;
    // The chroma bytes are the configured grey values, so a test can choose letters for them and
    // recognise them in the output.
    Mark('p', 'l', GetGreyU(), GetGreyV());
  }
};

// Setting the original size also resets the input rectangle to the whole frame, so no rectangle is
// needed here.
void SetInput(CVideoScaler& s, USHORT width, USHORT height) {
  s.SetInputColor(kYOnly);
  s.SetOriginalWidth(width);
  s.SetOriginalHeight(height);
}

// Turns a byte into one readable character. Black luma appears as y (16) in packed and luma-only
// frames and as z (22) in planar ones, and neutral chroma as c. A value with no character of its
// own becomes # and so fails the comparison.
char Show(unsigned char b) {
  switch (b) {
    case 0: return '0';
    case 16: return 'y';
    case 22: return 'z';
    case 128: return 'c';
    case kStale: return '?';
    default: return b >= 'A' && b <= 'z' ? static_cast<char>(b) : '#';
  }
}

// The frame cut into pieces as long as the expected lines.
std::vector<std::string> Lines(const std::vector<unsigned char>& frame, const std::vector<std::string>& like) {
  // The expected lines also set the cutting points, which lets planes with shorter lines follow
  // the luma plane. The frame must hold at least as many bytes as they have characters.
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (const std::string& l : like) {
    std::string line;
    for (std::size_t i = 0; i < l.size(); ++i) line += Show(frame[at + i]);
    lines.push_back(line);
    at += l.size();
  }
  return lines;
}

std::size_t TotalSize(const std::vector<std::string>& lines) {
  return std::accumulate(lines.begin(), lines.end(), std::size_t{0},
                         [](std::size_t n, const std::string& l) { return n + l.size(); });
}

// Scales once into a stale frame of the expected size and answers what it holds.
std::vector<std::string> ScaleOnce(CVideoScaler& s, const std::vector<std::string>& expected) {
  // The frame is exactly as long as the expected text and lives only for this call, so the scaler
  // needs a new output buffer before it scales again.
  std::vector<unsigned char> frame(TotalSize(expected), kStale);
  s.SetOutputData(frame.data());
  s.Scale();
  return Lines(frame, expected);
}

// One size serves as both input and target size; the rectangle says where the picture goes within
// the target.
struct SFrameCase {
  const char* name;
  EColorFormat color;
  USHORT width, height;
  SFrameRect rect;
  bool flip;
  std::vector<std::string> expected;  // memory lines, planes one after another
};

void RunFrameCases(const std::vector<SFrameCase>& cases) {
  for (const auto& c : cases) {
    // A new scaler for each case keeps setup and blacking state from carrying over.
    CMarkingScaler s;
    SetInput(s, c.width, c.height);
    s.SetFlip(c.flip);
    SetOutputFrame(s, c.color, c.width, c.height, c.rect);
    EXPECT_EQ(ScaleOnce(s, c.expected), c.expected) << c.name;
  }
}

TEST(CVideoScaler, BlacksTheBordersOfEveryLayoutOnce) {
  RunFrameCases({
      {"RGB555", kRgb555, 4, 3, {2, 1, 2, 1}, false, {"00000000", "0000PPPP", "00000000"}},
      {"RGB565 whole frame", kRgb565, 2, 2, {0, 0, 2, 2}, false, {"PPPP", "PPPP"}},
      {"RGB24", kRgb24, 4, 3, {2, 1, 2, 1}, false, {"000000000000", "000000PPPPPP", "000000000000"}},
      {"RGB32", kRgb32, 4, 2, {2, 0, 2, 2}, false, {"00000000PPPPPPPP", "00000000PPPPPPPP"}},
      {"XBGR32", kXbgr32, 4, 2, {0, 1, 2, 1}, false, {"0000000000000000", "PPPPPPPP00000000"}},
      // Byte 0 of an AYUV pixel is no sample: black sets it, the picture leaves it to its writer.
      {"AYUV", kAyuv, 4, 2, {2, 0, 2, 1}, false, {"0ycc0ycc?LUV?LUV", "0ycc0ycc0ycc0ycc"}},
      {"YUY2", kYuy2, 8, 2, {2, 0, 4, 1}, false, {"ycycLULVLULVycyc", "ycycycycycycycyc"}},
      {"UYVY", kUyvy, 8, 2, {2, 0, 4, 1}, false, {"cycyULVLULVLcycy", "cycycycycycycycy"}},
      {"YVYU", kYvyu, 8, 2, {2, 0, 4, 1}, false, {"ycycLVLULVLUycyc", "ycycycycycycycyc"}},
      {"IYUV", kIyuv, 8, 4, {2, 2, 4, 2}, false,
       {"zzzzzzzz", "zzzzzzzz", "zzLLLLzz", "zzLLLLzz", "cccc", "cUUc", "cccc", "cVVc"}},
      {"YV12", kYv12, 8, 4, {2, 2, 4, 2}, false,
       {"zzzzzzzz", "zzzzzzzz", "zzLLLLzz", "zzLLLLzz", "cccc", "cVVc", "cccc", "cUUc"}},
      {"YVU9", kYvu9, 16, 8, {4, 4, 8, 4}, false,
       {"zzzzzzzzzzzzzzzz", "zzzzzzzzzzzzzzzz", "zzzzzzzzzzzzzzzz", "zzzzzzzzzzzzzzzz", "zzzzLLLLLLLLzzzz",
        "zzzzLLLLLLLLzzzz", "zzzzLLLLLLLLzzzz", "zzzzLLLLLLLLzzzz", "cccc", "cVVc", "cccc", "cUUc"}},
      {"luma only", kYOnly, 4, 2, {2, 0, 2, 1}, false, {"yyLL", "yyyy"}},
      {"palette: no black", kRgb8, 4, 2, {2, 0, 2, 1}, false, {"??PP", "????"}},
  });
}

// With an odd remainder the picture of a flipped single-plane output starts one line off the
// unflipped position; the borders follow it, so no line keeps what the buffer held.
TEST(CVideoScaler, FlippedOutputIsBlackedInItsOwnRowOrder) {
  RunFrameCases({
      {"RGB24", kRgb24, 4, 5, {0, 1, 4, 2}, false,
       {"000000000000", "PPPPPPPPPPPP", "PPPPPPPPPPPP", "000000000000", "000000000000"}},
      {"RGB24 flipped", kRgb24, 4, 5, {0, 1, 4, 2}, true,
       {"000000000000", "000000000000", "PPPPPPPPPPPP", "PPPPPPPPPPPP", "000000000000"}},
      {"RGB32 flipped, side bars", kRgb32, 4, 3, {2, 0, 2, 2}, true,
       {"0000000000000000", "00000000PPPPPPPP", "00000000PPPPPPPP"}},
      {"YUY2 flipped stays top-down", kYuy2, 4, 3, {0, 1, 4, 1}, true, {"ycycycyc", "LULVLULV", "ycycycyc"}},
  });
}

std::size_t CountBytes(const std::vector<unsigned char>& frame, unsigned char value) {
  return static_cast<std::size_t>(std::count(frame.begin(), frame.end(), value));
}

// 2.35:1 letterboxed into 4:3 PAL: the picture is 327 lines high, 124 lines from the top.
TEST(CVideoScaler, LetterboxIntoPalLeavesNoStaleByte) {
  // Above the picture lie 124 lines and below it 576 - 124 - 327 = 125, so flipping moves the
  // picture by one line and borders placed for the unflipped order would miss a line.
  const SFrameRect letterbox{0, 124, 720, 327};
  {
    CMarkingScaler s;
    SetInput(s, 720, 576);
    s.SetFlip(true);
    SetOutputFrame(s, kRgb555, 720, 576, letterbox);
    std::vector<unsigned char> frame(720 * 576 * 2, kStale);
    s.SetOutputData(frame.data());
    s.Scale();
    EXPECT_EQ(CountBytes(frame, kStale), 0u);
    // Each RGB555 pixel is two bytes, and the count also shows that the borders did not eat into
    // the picture.
    EXPECT_EQ(CountBytes(frame, 'P'), 720u * 327 * 2);
  }
  {
    CMarkingScaler s;
    SetInput(s, 720, 576);
    SetOutputFrame(s, kYv12, 720, 576, letterbox);
    // YV12 shares each chroma line between two luma lines, so the odd height of 327 is rounded
    // down to 326.
    EXPECT_EQ(s.GetOutputHeight(), 326);
    // The two chroma planes hold a quarter of the luma size each, which makes one and a half bytes
    // per pixel.
    std::vector<unsigned char> frame(720 * 576 * 3 / 2, kStale);
    s.SetOutputData(frame.data());
    s.Scale();
    EXPECT_EQ(CountBytes(frame, kStale), 0u);
    EXPECT_EQ(CountBytes(frame, 'L'), 720u * 326);
  }
}

// Odd rectangles are rounded onto the chroma grid; what is cut off is blacked with the borders.
TEST(CVideoScaler, OddRectanglesOfSubsampledOutputsLeaveNothingUnwritten) {
  // The 7 x 3 picture in YV12 becomes 6 x 2 with 3 x 1 chroma samples, and the cut column and line
  // turn black. An odd top of 1 in IYUV moves up to 0. A YUY2 frame 5 wide has 10 bytes per line,
  // of which the picture fills 8 and black the last 2.
  RunFrameCases({
      {"YV12 7 x 3", kYv12, 8, 4, {0, 0, 7, 3}, false,
       {"LLLLLLzz", "LLLLLLzz", "zzzzzzzz", "zzzzzzzz", "VVVc", "cccc", "UUUc", "cccc"}},
      {"IYUV at an odd top", kIyuv, 4, 4, {0, 1, 4, 2}, false,
       {"LLLL", "LLLL", "zzzz", "zzzz", "UU", "cc", "VV", "cc"}},
      {"YUY2 5 wide", kYuy2, 8, 2, {0, 0, 5, 2}, false, {"LULVLULVycycycyc", "LULVLULVycycycyc"}},
      {"YUY2 in an odd frame width", kYuy2, 5, 1, {0, 0, 5, 1}, false, {"LULVLULVyc"}},
      {"YVU9", kYvu9, 8, 8, {2, 3, 5, 5}, false,
       {"LLLLzzzz", "LLLLzzzz", "LLLLzzzz", "LLLLzzzz", "zzzzzzzz", "zzzzzzzz", "zzzzzzzz", "zzzzzzzz", "Vc",
        "cc", "Uc", "cc"}},
      {"RGB keeps odd sizes", kRgb555, 3, 3, {0, 1, 3, 1}, false, {"000000", "PPPPPP", "000000"}},
  });
}

// Starting from 7 for all four values, x is made even in every format. UYVY also needs an even
// width, IYUV even values throughout, and YVU9 multiples of 4, so 7 becomes 4. Values are rounded
// down.
TEST(CVideoScaler, RectangleIsAdjustedToTheOutputChromaGrid) {
  const struct {
    EColorFormat color;
    SFrameRect adjusted;
  } cases[] = {
      {EColorFormat{}, {6, 7, 7, 7}}, {kRgb24, {6, 7, 7, 7}}, {kAyuv, {6, 7, 7, 7}}, {kYOnly, {6, 7, 7, 7}},
      {kUyvy, {6, 7, 6, 7}},          {kIyuv, {6, 6, 6, 6}},  {kYvu9, {4, 4, 4, 4}},
  };
  for (const auto& c : cases) {
    CMarkingScaler s;
    SetOutputFrame(s, c.color, 16, 16, {7, 7, 7, 7});
    EXPECT_EQ(s.GetOutputX(), c.adjusted.x) << c.color;
    EXPECT_EQ(s.GetOutputY(), c.adjusted.y) << c.color;
    EXPECT_EQ(s.GetOutputWidth(), c.adjusted.width) << c.color;
    EXPECT_EQ(s.GetOutputHeight(), c.adjusted.height) << c.color;
  }
}

TEST(CVideoScaler, TargetSizeResetsTheRectangleOnlyOnAChange) {
  CMarkingScaler s;
  SetOutputFrame(s, kRgb24, 320, 240, {5, 10, 100, 50});
  // The requested x of 5 was already rounded down to 4; repeating the same target size must leave
  // it there.
  EXPECT_EQ(s.GetOutputX(), 4);
  s.SetTargetWidth(320);
  s.SetTargetHeight(240);
  EXPECT_EQ(s.GetOutputX(), 4);
  EXPECT_EQ(s.GetOutputWidth(), 100);
  EXPECT_EQ(s.GetOutputY(), 10);
  // Only the horizontal part returns to the full frame; y keeps 10 until the height changes too.
  s.SetTargetWidth(352);
  EXPECT_EQ(s.GetOutputX(), 0);
  EXPECT_EQ(s.GetOutputWidth(), 352);
  EXPECT_EQ(s.GetOutputY(), 10);
  s.SetTargetHeight(288);
  EXPECT_EQ(s.GetOutputY(), 0);
  EXPECT_EQ(s.GetOutputHeight(), 288);
}

struct SPlaneCase {
  const char* name;
  EColorFormat color;
  USHORT width, height;
  SHORT lineWidth;
  SFrameRect rect;
  int yWidth, yHeight, uWidth, uHeight, yStep, uStep, yLine, uLine, yStart, uStart, vStart;  // -1: none
};

// For YVU9 at 16 x 8 the luma takes 128 bytes and each chroma plane 4 x 2 = 8, with V first. The
// rectangle at 4, 4 is chroma position 1, 1, so V starts at 128 + 4 + 1 = 133 and U at 141.
TEST(CVideoScaler, OutputPlaneGeometryOfEveryYuvLayout) {
  const SPlaneCase cases[] = {
      {"AYUV", kAyuv, 8, 4, 0, {2, 1, 4, 2}, 4, 2, 4, 2, 4, 4, 32, 32, 40, 40, 40},
      {"YUY2", kYuy2, 8, 4, 0, {2, 1, 4, 2}, 4, 2, 2, 2, 2, 4, 16, 16, 20, 20, 20},
      {"UYVY wide lines", kUyvy, 8, 4, 10, {2, 1, 4, 2}, 4, 2, 2, 2, 2, 4, 20, 20, 24, 24, 24},
      {"IYUV", kIyuv, 8, 4, 0, {2, 2, 4, 2}, 4, 2, 2, 1, 1, 1, 8, 4, 18, 37, 45},
      {"YV12", kYv12, 8, 4, 0, {2, 2, 4, 2}, 4, 2, 2, 1, 1, 1, 8, 4, 18, 45, 37},
      {"YVU9", kYvu9, 16, 8, 0, {4, 4, 8, 4}, 8, 4, 2, 1, 1, 1, 16, 4, 68, 141, 133},
      {"luma only", kYOnly, 8, 4, 0, {2, 1, 4, 2}, 4, 2, 0, 0, 1, 0, 8, 0, 10, -1, -1},
  };
  for (const auto& c : cases) {
    std::vector<unsigned char> frame(256);
    CMarkingScaler s;
    SetOutputFrame(s, c.color, c.width, c.height, c.rect);
    // A value of 0 leaves the line size to the target width; 10 pixels of UYVY give 20 bytes per
    // line although the frame is 8 wide.
    s.SetOutputImageWidth(c.lineWidth);
    s.SetOutputData(frame.data());
    // Maps a null start to -1, so planes that do not exist fit into the same integer table.
    const auto offset = [&](unsigned char* p) { return p ? static_cast<int>(p - frame.data()) : -1; };
    SCOPED_TRACE(c.name);
    EXPECT_EQ(s.GetOutputYWidth(), c.yWidth);
    EXPECT_EQ(s.GetOutputYHeight(), c.yHeight);
    EXPECT_EQ(s.GetOutputUWidth(), c.uWidth);
    EXPECT_EQ(s.GetOutputVWidth(), c.uWidth);
    EXPECT_EQ(s.GetOutputUHeight(), c.uHeight);
    EXPECT_EQ(s.GetOutputVHeight(), c.uHeight);
    EXPECT_EQ(s.GetOutputYBytePerPixel(), c.yStep);
    EXPECT_EQ(s.GetOutputUBytePerPixel(), c.uStep);
    EXPECT_EQ(s.GetOutputVBytePerPixel(), c.uStep);
    EXPECT_EQ(s.GetOutputYLineSize(), c.yLine);
    EXPECT_EQ(s.GetOutputULineSize(), c.uLine);
    EXPECT_EQ(s.GetOutputVLineSize(), c.uLine);
    EXPECT_EQ(offset(s.GetOutputYDataStart()), c.yStart);
    EXPECT_EQ(offset(s.GetOutputUDataStart()), c.uStart);
    EXPECT_EQ(offset(s.GetOutputVDataStart()), c.vStart);
  }
}

TEST(CVideoScaler, SinglePlaneAddressing) {
  const struct {
    EColorFormat color;
    USHORT width, height;
    SHORT lineWidth;
    SFrameRect rect;
    bool flip;
    int bytes, line, start;
  } cases[] = {
      {kRgb24, 5, 4, 0, {2, 0, 2, 2}, false, 3, 16, 6},
      {kRgb24, 5, 4, 0, {2, 0, 2, 2}, true, 3, 16, 2 * 16 + 6},
      {kRgb565, 4, 4, 6, {2, 1, 2, 2}, false, 2, 12, 12 + 4},
      {kRgba32, 4, 4, 0, {0, 0, 4, 1}, true, 4, 16, 3 * 16},
      {kRgb8, 5, 2, 0, {4, 1, 1, 1}, false, 1, 5, 9},
  };
  for (const auto& c : cases) {
    std::vector<unsigned char> frame(64);
    CMarkingScaler s;
    s.SetFlip(c.flip);
    SetOutputFrame(s, c.color, c.width, c.height, c.rect);
    s.SetOutputImageWidth(c.lineWidth);
    s.SetOutputData(frame.data());
    EXPECT_EQ(s.GetOutputBytePerPixel(), c.bytes) << c.color;
    EXPECT_EQ(s.GetOutputLineSize(), c.line) << c.color;
    EXPECT_EQ(s.GetOutputDataStart() - frame.data(), c.start) << c.color;
    // GetOutputLine counts memory lines from the start of the buffer and takes neither the
    // rectangle nor the flip into account.
    EXPECT_EQ(s.GetOutputLine(3) - frame.data(), 3 * c.line) << c.color;
  }
}

// Positions are byte offsets within a pixel, or within a pair of pixels for UYVY, YUY2 and YVYU.
// Planar layouts give 0, and so does RGB565, whose components do not fill whole bytes.
TEST(CVideoScaler, SamplePositionsOfThePackedLayouts) {
  const struct {
    EColorFormat color;
    int y, u, v;
  } yuv[] = {{kAyuv, 1, 2, 3}, {kUyvy, 1, 0, 2}, {kYuy2, 0, 1, 3}, {kYvyu, 0, 3, 1},
             {kIyuv, 0, 0, 0}, {kYv12, 0, 0, 0}, {kYvu9, 0, 0, 0}, {kYOnly, 0, 0, 0}};
  for (const auto& c : yuv) {
    const SYuvPositions p = CVideoScaler::GetYuvPositions(c.color);
    EXPECT_EQ((std::vector<int>{p.y, p.u, p.v}), (std::vector<int>{c.y, c.u, c.v})) << c.color;
  }
  const struct {
    EColorFormat color;
    int red, green, blue;
  } rgb[] = {{kRgb24, 2, 1, 0}, {kRgbx32, 0, 1, 2}, {kXbgr32, 3, 2, 1},
             {kRgba32, 2, 1, 0}, {kRgb32, 2, 1, 0}, {kRgb565, 0, 0, 0}};
  for (const auto& c : rgb) {
    const SRgbPositions p = CVideoScaler::GetRgbPositions(c.color);
    EXPECT_EQ((std::vector<int>{p.red, p.green, p.blue}), (std::vector<int>{c.red, c.green, c.blue})) << c.color;
  }
}

class CVideoScalerLifecycle : public ::testing::Test {
 protected:
  // Runs one complete Scale, so each test starts with one setup, one blacking and one colour pass
  // already counted.
  void SetUp() override {
    SetInput(scaler, 4, 2);
    SetOutputFrame(scaler, kRgb24, 4, 4, {0, 1, 4, 2});
    scaler.SetInputData(input);
    scaler.SetOutputData(first.data());
    scaler.Scale();
  }

  CGreyMarkingScaler scaler;
  // Holds 4 x 2 luma samples. The marking scalers never read it, so cases may change the input
  // format without a larger buffer.
  unsigned char input[8] = {};
  // Large enough for every output the cases below change to.
  std::vector<unsigned char> first = std::vector<unsigned char>(256, kStale);
  std::vector<unsigned char> second = std::vector<unsigned char>(256, kStale);
};

// Repeating Scale with the same buffers must only run the colour path again.
TEST_F(CVideoScalerLifecycle, SetsUpOnceAndBlacksOncePerOutputBuffer) {
  scaler.Scale();
  EXPECT_EQ(scaler.initializeCount, 1);
  EXPECT_EQ(scaler.blackCount, 1);
  EXPECT_EQ(scaler.colorCount, 2);

  scaler.SetOutputData(second.data());
  scaler.Scale();
  // Returning to a buffer that was blacked earlier blacks it again, so the count goes from 1 to 3
  // over the two switches.
  scaler.SetOutputData(first.data());
  scaler.Scale();
  EXPECT_EQ(scaler.blackCount, 3);
  EXPECT_EQ(second[0], 0);

  unsigned char otherInput[8] = {};
  // A new input buffer also causes one more blacking, but the settings are unchanged, so there is
  // no new setup.
  scaler.SetInputData(otherInput);
  scaler.Scale();
  EXPECT_EQ(scaler.blackCount, 4);
  EXPECT_EQ(scaler.initializeCount, 1);
}

TEST_F(CVideoScalerLifecycle, ChangedSettingsOfEitherSideSetUpAgain) {
  // The cases share one scaler and build on each other. The rows that repeat a value come first
  // because they rely on what SetUp left, such as an output y of 1 and an input width of 4.
  const struct {
    const char* name;
    void (*change)(CVideoScaler&);
    bool again;
  } cases[] = {
      {"same target width", [](CVideoScaler& s) { s.SetTargetWidth(4); }, false},
      {"same output y", [](CVideoScaler& s) { s.SetOutputY(1); }, false},
      {"same input width", [](CVideoScaler& s) { s.SetInputWidth(4); }, false},
      {"grey chroma", [](CVideoScaler& s) { s.SetGreyU(90); }, false},
      {"colour flag", [](CVideoScaler& s) { s.SetColor(false); }, false},
      {"output height", [](CVideoScaler& s) { s.SetOutputHeight(3); }, true},
      {"output colour", [](CVideoScaler& s) { s.SetOutputColor(kRgb32); }, true},
      {"output line width", [](CVideoScaler& s) { s.SetOutputImageWidth(8); }, true},
      {"input rectangle", [](CVideoScaler& s) { s.SetInputWidth(2); }, true},
      {"input colour", [](CVideoScaler& s) { s.SetInputColor(kYuy2); }, true},
      {"input line width", [](CVideoScaler& s) { s.SetInputImageWidth(8); }, true},
      {"flip", [](CVideoScaler& s) { s.SetFlip(true); }, true},
      {"original size", [](CVideoScaler& s) { s.SetOriginalHeight(4); }, true},
  };
  for (const auto& c : cases) {
    // Counts are compared as differences because they keep growing from case to case.
    const int initialized = scaler.initializeCount, blacked = scaler.blackCount;
    c.change(scaler);
    scaler.Scale();
    EXPECT_EQ(scaler.initializeCount - initialized, c.again ? 1 : 0) << c.name;
    EXPECT_EQ(scaler.blackCount - blacked, c.again ? 1 : 0) << c.name;
  }
}

// The grey path writes l for luma and the configured chroma, so two YUY2 pairs read lulvlulv. The
// single colour pass is the one from SetUp.
TEST_F(CVideoScalerLifecycle, ClearedColourFlagTakesTheGreyPath) {
  scaler.SetColor(false);
  scaler.SetGreyU('u');
  scaler.SetGreyV('v');
  SetOutputFrame(scaler, kYuy2, 4, 1, {0, 0, 4, 1});
  std::vector<std::string> expected = {"lulvlulv"};
  EXPECT_EQ(ScaleOnce(scaler, expected), expected);
  EXPECT_EQ(scaler.greyCount, 1);
  EXPECT_EQ(scaler.colorCount, 1);
}

// CMarkingScaler does not override GreyScaleScaleSelf, so clearing the colour flag must still end
// in its colour path.
TEST(CVideoScaler, SubclassWithoutGreyPathScalesInColour) {
  CMarkingScaler s;
  SetInput(s, 2, 1);
  SetOutputFrame(s, kRgb555, 2, 1, {0, 0, 2, 1});
  s.SetColor(false);
  std::vector<std::string> expected = {"PPPP"};
  EXPECT_EQ(ScaleOnce(s, expected), expected);
  EXPECT_EQ(s.colorCount, 1);
}

// Mask over a 4 x 2 original frame; the scaler writes only where it is non-zero and blacks nothing.
const unsigned char kMask[8] = {1, 0, 1, 0, 0, 0, 1, 1};

TEST(CVideoScaler, MaskDecidesEveryPixelAndSuppressesBlack) {
  // The mask lines are 1010 and 0011. Enlarging the right half, 10 over 11, doubles each column to
  // 1100 and 1111. Shrinking to 2 x 1 reads columns 0 and 2 of the first line, both set. In YUY2
  // pixel 1 is masked out, so its luma stays stale while U and V follow pixel 0.
  const struct {
    const char* name;
    SFrameRect input;
    EColorFormat color;
    USHORT width, height;
    SFrameRect output;
    bool flip;
    std::vector<std::string> expected;
  } cases[] = {
      {"same size", {0, 0, 4, 2}, kYOnly, 6, 3, {2, 1, 4, 2}, false, {"??????", "??L?L?", "????LL"}},
      // Flipped, the first line in memory is the bottom line of the picture.
      {"flipped", {0, 0, 4, 2}, kRgb8, 6, 3, {2, 1, 4, 2}, true, {"????PP", "??P?P?", "??????"}},
      {"part of the frame, enlarged", {2, 0, 2, 2}, kYOnly, 4, 2, {0, 0, 4, 2}, false, {"LL??", "LLLL"}},
      {"shrunk", {0, 0, 4, 2}, kYOnly, 2, 1, {0, 0, 2, 1}, false, {"LL"}},
      {"chroma under its first pixel", {0, 0, 4, 2}, kYuy2, 4, 2, {0, 0, 4, 2}, false, {"LU?VLU?V", "????LULV"}},
  };
  for (const auto& c : cases) {
    CMarkingScaler s;
    SetInputFrame(s, kYOnly, 4, 2, c.input);
    s.SetFlip(c.flip);
    // Set after the input frame, because a change of the original size drops the mask.
    s.SetMask(kMask);
    SetOutputFrame(s, c.color, c.width, c.height, c.output);
    EXPECT_EQ(ScaleOnce(s, c.expected), c.expected) << c.name;
  }
}

TEST(CVideoScaler, DroppedMaskLetsEveryPixelThrough) {
  CMarkingScaler s;
  SetInput(s, 4, 2);
  SetOutputFrame(s, kYOnly, 4, 2, {0, 0, 4, 2});
  s.SetMask(kMask);
  std::vector<unsigned char> frame(8, kStale);
  s.SetOutputData(frame.data());
  // This pass writes only the four pixels that the mask lets through; the pass without a mask has
  // to fill the other four in the same buffer.
  s.Scale();
  s.SetMask(nullptr);
  s.Scale();
  EXPECT_EQ(CountBytes(frame, 'L'), 8u);
}

}  // namespace
