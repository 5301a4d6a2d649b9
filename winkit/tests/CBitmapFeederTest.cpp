// The feeders' buffers and DIB sections, the loaders over picture files written by ffmpeg and
// over a bitmap resource, and the resizer's load-once, scale-on-demand cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "codecstestsupport/MediaFixtures.h"
#include "win32/Resource.h"
#include "winkit/CBitmapFeeder.h"
#include "winkit/CBitmapResizer.h"
#include "winkit/CDcBitmapFeeder.h"
#include "winkit/CDcBitmapLoader.h"

namespace {

const SBitmapResource kStripes{{2, 2, 24, {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255}}, {}};
// A static object, so resource 4001 is there before a test runs. 4002 stays unregistered for the
// load that must fail.
const CResourceRegistration sResources(&sResources, {{RT_BITMAP, 4001, &kStripes}});

// A 64 x 48 PNG, blue with its top 8 rows red, written by ffmpeg.
std::string RedTopPicture(const char* name = "redtop.png") {
  const TempFolder& folder = UMediaClips::Folder();
  // Made once in the shared folder and reused by later tests, which therefore must not change or
  // remove it. An empty string reports that ffmpeg failed.
  if (folder.Exists(name)) return folder.File(name);
  const int written = UMediaCommands::Run({"ffmpeg", "-nostdin", "-y", "-v", "error", "-f", "lavfi", "-i",
                                           "color=c=blue:s=64x48,drawbox=x=0:y=0:w=64:h=8:color=red:t=fill",
                                           "-frames:v", "1", folder.File(name)});
  return written == 0 ? folder.File(name) : std::string();
}

// Whether a 32-bit pixel is nearly the colour (red, green, blue): the picture is written from
// YUV, a level or two off.
bool Near(const unsigned char* pixel, const std::vector<int>& colour) {
  // Pixels are stored blue, green, red, so byte 2 is compared with the first number of the colour.
  // For a red of 255, 251 still passes and 250 does not.
  return std::abs(pixel[2] - colour[0]) <= 4 && std::abs(pixel[1] - colour[1]) <= 4 && std::abs(pixel[0] - colour[2]) <= 4;
}
const std::vector<int> kRed{255, 0, 0}, kBlue{0, 0, 255};

TEST(CBitmapFeederTest, TheBufferSizeFollowsTheColourDepthUnlessSet) {
  struct SCase {
    EColorFormat color;
    unsigned short width;
    ULONG size;
  };
  // RGB24 lines are padded to a multiple of 4 bytes: 101 * 3 = 303 becomes 304. The 8-bit and YUY2
  // cases are sized at 4 bytes a pixel like RGB32.
  const SCase cases[] = {{kRgb565, 100, 100 * 2 * 50}, {kRgb555, 100, 100 * 2 * 50}, {kRgb24, 101, 304 * 50},
                         {kRgb32, 100, 100 * 4 * 50},   {kRgb8, 100, 100 * 4 * 50},   {kYuy2, 100, 100 * 4 * 50}};
  for (const SCase& test : cases) {
    SCOPED_TRACE(test.color);
    CBitmapFeeder feeder;
    feeder.SetColor(test.color);
    feeder.SetBitmapWidth(test.width);
    feeder.SetBitmapHeight(50);
    EXPECT_EQ(feeder.GetBufferSize(), test.size);
  }
  CBitmapFeeder feeder;
  EXPECT_EQ(feeder.GetColor(), kRgb32);
  feeder.SetBitmapWidth(10);
  feeder.SetBitmapHeight(10);
  ASSERT_TRUE(feeder.GetBuffer());
  feeder.SetBitmapWidth(20);
  // A size set by hand wins over the one that follows from the 20 x 10 layout.
  feeder.SetBufferSize(7);
  EXPECT_EQ(feeder.GetBufferSize(), 7u);
  feeder.ResetBuffer();
  // Zero gives up the set size, and the layout decides again: 20 * 10 * 4 = 800 bytes.
  feeder.SetBufferSize(0);
  EXPECT_EQ(feeder.GetBufferSize(), 20u * 10 * 4);
  EXPECT_TRUE(feeder.GetBuffer());
}

// A buffer made for one size never serves a larger one: every layout change, by a setter or by
// a subclass whose size follows something else, gives a buffer that the new picture fits (the
// address sanitizer sees a write past the old one).
TEST(CBitmapFeederTest, ABufferIsMadeAnewWhenTheLayoutChanges) {
  // Its width can change without a setter, so the base class can notice only by asking
  // GetBitmapWidth again.
  struct CFollowing : CBitmapFeeder {
    unsigned short followed = 0;
    unsigned short GetBitmapWidth() override { return followed ? followed : CBitmapFeeder::GetBitmapWidth(); }
  };
  const auto fill = [](CBitmapFeeder& feeder) {
    unsigned char* buffer = feeder.GetBuffer();
    ASSERT_TRUE(buffer);
    std::fill_n(buffer, feeder.GetBufferSize(), 0x5A);
  };
  CFollowing feeder;
  feeder.SetBitmapWidth(10);
  feeder.SetBitmapHeight(10);
  fill(feeder);
  unsigned char* first = feeder.GetBuffer();
  EXPECT_EQ(feeder.GetBuffer(), first) << "an unchanged layout keeps its buffer";
  // The need grows from 400 to 1600 bytes here, and to 4800 with the new height below.
  feeder.SetBitmapWidth(40);
  fill(feeder);
  feeder.SetBitmapHeight(30);
  fill(feeder);
  // The format changes and returns before the buffer is asked for again, so what must fit is the
  // layout at the time of GetBuffer.
  feeder.SetColor(kRgb24);
  feeder.SetColor(kRgb32);
  fill(feeder);
  // Takes the need from 4800 to 24000 bytes with no setter called.
  feeder.followed = 200;
  fill(feeder);
  EXPECT_EQ(feeder.GetBufferSize(), 200u * 30 * 4);

  CDcBitmapFeeder dc;
  dc.SetBitmapWidth(16);
  dc.SetBitmapHeight(16);
  fill(dc);
  dc.SetBitmapWidth(64);
  dc.SetBitmapHeight(48);
  fill(dc);
  BITMAP description{};
  // The bitmap itself has to have the new size, and not just the bytes behind it.
  ASSERT_TRUE(GetObjectA(dc.GetBitmap(), sizeof description, &description));
  EXPECT_EQ(description.bmWidth, 64);
  EXPECT_EQ(description.bmHeight, 48);
}

TEST(CBitmapFeederTest, ASubclassSizeCountsForTheBuffer) {
  struct CWide : CBitmapFeeder {
    // The override beats the width of 1 set below: 640 * 2 * 4 = 5120 bytes.
    unsigned short GetBitmapWidth() override { return 640; }
  } feeder;
  feeder.SetBitmapWidth(1);
  feeder.SetBitmapHeight(2);
  EXPECT_EQ(feeder.GetBufferSize(), 640u * 2 * 4);
}

TEST(CBitmapFeederTest, TheDcFeedersBufferIsADibSectionOfItsSizeRowOrderAndMasks) {
  struct SCase {
    EColorFormat color;
    bool topDown;
    WORD depth;
    DWORD red;
  };
  // Both 16-bit formats report a depth of 16, so the red mask is what tells them apart: 0xF800 for
  // 5-6-5 and 0x7C00, one bit lower, for 5-5-5. The 24-bit format has no masks, hence the 0.
  for (const SCase test : {SCase{kRgb565, true, 16, 0xF800}, SCase{kRgb555, false, 16, 0x7C00},
                           SCase{kRgb24, true, 24, 0}, SCase{kRgb32, false, 32, 0xFF0000}}) {
    SCOPED_TRACE(test.color);
    CDcBitmapFeeder feeder;
    feeder.SetColor(test.color);
    feeder.SetBitmapWidth(100);
    feeder.SetBitmapHeight(50);
    feeder.SetNegativeHeight(test.topDown);
    // Asking for the bitmap or the DC does not make them; GetBuffer does.
    EXPECT_FALSE(feeder.GetBitmap());
    EXPECT_FALSE(feeder.GetDc());
    unsigned char* buffer = feeder.GetBuffer();
    ASSERT_TRUE(buffer);
    DIBSECTION section{};
    ASSERT_EQ(GetObjectA(feeder.GetBitmap(), sizeof section, &section), static_cast<int>(sizeof section));
    EXPECT_EQ(section.dsBm.bmBits, buffer) << "the DIB's bits are the buffer";
    EXPECT_EQ(section.dsBmih.biWidth, 100);
    // In a DIB header a negative height marks top-down rows.
    EXPECT_EQ(section.dsBmih.biHeight, test.topDown ? -50 : 50);
    EXPECT_EQ(section.dsBmih.biBitCount, test.depth);
    EXPECT_EQ(section.dsBitfields[0], test.red);

    // Drawn through the DC, the top left pixel lands on the first row of a top-down buffer.
    HGDIOBJ saved = SelectObject(feeder.GetDc(), feeder.GetBitmap());
    ASSERT_TRUE(saved) << "the DIB was not left selected";
    SetPixel(feeder.GetDc(), 0, 0, RGB(255, 0, 0));
    // Put back before ResetBuffer, because GDI does not delete a bitmap that is still selected
    // into a DC.
    SelectObject(feeder.GetDc(), saved);
    const ULONG line = feeder.GetBufferSize() / 50;
    // Bottom-up rows put the picture's top line last, at index 49 of 50.
    const unsigned char* top = test.topDown ? buffer : buffer + line * 49;
    if (test.depth == 16) {
      // Full red sets exactly the bits of the red mask; the low byte comes first, so 0xF800 is
      // stored as 00 F8.
      EXPECT_EQ(top[0] | top[1] << 8, static_cast<int>(test.red));
    }
    if (test.depth != 16) {
      EXPECT_EQ(top[2], 255);
    }

    feeder.ResetBuffer();
    EXPECT_FALSE(feeder.GetBitmap());
    EXPECT_FALSE(feeder.GetDc());
  }
}

TEST(CBitmapFeederTest, TheLoaderReadsPictureFilesAndResourcesAndRefusesTheRest) {
  const std::string picture = RedTopPicture();
  ASSERT_FALSE(picture.empty());
  const TempFolder& folder = UMediaClips::Folder();
  folder.Write("empty.png", "");
  folder.Write("words.png", "no picture in here");
  CBitmapLoader loader;
  // No file, a file without bytes and a file that is no picture must all leave the loader empty.
  for (const std::string& bad : {folder.File("missing.png"), folder.File("empty.png"), folder.File("words.png")}) {
    EXPECT_FALSE(loader.Load(bad.c_str())) << bad;
    EXPECT_EQ(loader.GetWidth(), 0);
    EXPECT_FALSE(loader.GetData());
  }
  ASSERT_TRUE(loader.Load(picture.c_str()));
  EXPECT_EQ(loader.GetWidth(), 64);
  EXPECT_EQ(loader.GetHeight(), -48) << "rows top-down";
  EXPECT_EQ(loader.GetColor(), kRgb32);
  unsigned char* data = loader.GetData();
  ASSERT_TRUE(data);
  EXPECT_TRUE(Near(data, kRed)) << "the top row first";
  // The last of the 48 lines starts at byte 64 * 4 * 47 = 12032.
  EXPECT_TRUE(Near(data + 64 * 4 * 47, kBlue));
  // This loader's GetData hands over an array that the caller deletes, unlike that of
  // CDcBitmapLoader.
  delete[] data;

  // With a null path the number picks a bitmap resource; with a path, as in the last case below,
  // the resource is looked for in that module.
  ASSERT_TRUE(loader.Load(nullptr, 4001));
  EXPECT_EQ(loader.GetWidth(), 2);
  EXPECT_EQ(loader.GetColor(), kRgb24);
  EXPECT_FALSE(loader.Load(nullptr, 4002));
  EXPECT_FALSE(loader.Load("libnot-loaded.so", 4001));
  loader.Detach();
  EXPECT_FALSE(loader.GetBitmap());
}

TEST(CBitmapFeederTest, TheDcLoaderKeepsABottomUp32BitCopyOfItsOwn) {
  const std::string picture = RedTopPicture();
  ASSERT_FALSE(picture.empty());
  CDcBitmapLoader loader;
  ASSERT_TRUE(loader.Load(picture.c_str()));
  EXPECT_EQ(loader.GetWidth(), 64);
  EXPECT_EQ(loader.GetHeight(), 48);
  EXPECT_EQ(loader.GetColor(), kRgb32);
  const unsigned char* data = loader.GetData();
  ASSERT_TRUE(data);
  // Two calls give the same pointer, so the caller must not delete it.
  EXPECT_EQ(data, loader.GetData()) << "the loader's own bits";
  EXPECT_TRUE(Near(data + 64 * 4 * 47, kRed)) << "the top row last";
  EXPECT_TRUE(Near(data, kBlue));
  DIBSECTION section{};
  ASSERT_EQ(GetObjectA(loader.GetBitmap(), sizeof section, &section), static_cast<int>(sizeof section));
  EXPECT_EQ(section.dsBm.bmBits, data);
  // Loads over a picture already held, which the new one has to replace.
  ASSERT_TRUE(loader.Load(nullptr, 4001));
  EXPECT_TRUE(Near(loader.GetData(), kRed)) << "a resource is copied too";
  loader.Detach();
  EXPECT_FALSE(loader.GetData());
}

TEST(CBitmapFeederTest, TheResizerLoadsAPathOnceAndScalesAgainForANewSize) {
  // A picture of its own, removed after the first load: what follows comes from the loaded copy.
  const std::string original = RedTopPicture();
  const std::string picture = UMediaClips::Folder().File("resized.png");
  // Works on a copy, so that removing it leaves the shared picture to the other tests.
  ASSERT_EQ(UMediaCommands::Run({"cp", original, picture}), 0);
  CBitmapResizer resizer;
  resizer.SetColor(kRgb24);
  resizer.SetBitmapWidth(32);
  resizer.SetBitmapHeight(24);
  resizer.SetFilePath(picture.c_str());
  // GetBitmap runs the whole cycle, loading the file and then scaling it to 32 x 24.
  ASSERT_TRUE(resizer.GetBitmap());
  std::remove(picture.c_str());
  // The file is gone by now, so a second load would fail and show up as a null bitmap.
  resizer.SetFilePath(picture.c_str());
  ASSERT_TRUE(resizer.GetBitmap()) << "the same path is not loaded again";
  resizer.SetBitmapWidth(16);
  // The qualified call just reports the DIB at hand; the resizer's own GetBitmap would scale again
  // and hide that it was freed.
  EXPECT_FALSE(resizer.CDcBitmapFeeder::GetBitmap()) << "a new width frees the scaled picture";
  ASSERT_TRUE(resizer.GetBitmap()) << "scaled again from the loaded picture";
  DIBSECTION section{};
  ASSERT_TRUE(GetObjectA(resizer.GetBitmap(), sizeof section, &section));
  EXPECT_EQ(section.dsBmih.biWidth, 16);
  EXPECT_EQ(section.dsBmih.biHeight, 24);
  // Bottom-up RGB24 lines of 48 bytes: the picture's red top is the last line.
  const unsigned char* bits = resizer.GetBuffer();
  for (const auto& [line, colour] : {std::pair{23, kRed}, std::pair{0, kBlue}}) {
    const unsigned char* pixel = bits + line * 48 + 8 * 3;
    EXPECT_NEAR(pixel[2], colour[0], 8) << line;
    EXPECT_NEAR(pixel[0], colour[2], 8) << line;
  }
}

TEST(CBitmapFeederTest, AResizerWhoseFileDoesNotLoadHasNoBitmapAndTriesNoMoreUntilANewPath) {
  const std::string original = RedTopPicture();
  const std::string later = UMediaClips::Folder().File("later.png");
  // A file left by an earlier run would make the first load succeed.
  std::remove(later.c_str());
  CBitmapResizer resizer;
  resizer.SetBitmapWidth(32);
  resizer.SetBitmapHeight(24);
  resizer.SetFilePath(later.c_str());
  EXPECT_FALSE(resizer.GetBitmap());
  EXPECT_FALSE(resizer.GetDc());
  // The file is there from now on, so the null bitmap that follows can only come from the
  // remembered failure.
  ASSERT_EQ(UMediaCommands::Run({"cp", original, later}), 0);
  EXPECT_FALSE(resizer.GetBitmap()) << "the path is not tried again";
  // A different path clears the remembered failure and allows a new load.
  resizer.SetFilePath(original.c_str());
  EXPECT_TRUE(resizer.GetBitmap());
  EXPECT_TRUE(resizer.GetDc());
}

}  // namespace
