/*
 * Checks CPicture::Load against the ffmpeg command. The first test has ffmpeg write a small
 * one-colour file in each of several formats, loads its bytes, and compares the bitmap's size and
 * pixels with ffmpeg's own decoding of the same file. The second feeds in bytes that hold no whole
 * picture and expects null. The helpers answer an empty string when a command fails, which the
 * first test catches before it compares pixels.
 */
#include "olepicture/CPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

#include "codecstestsupport/MediaFixtures.h"

namespace {

std::string Bytes(const std::string& path) {
  // Binary mode keeps line-end bytes as they are; a file that cannot be opened gives an empty
  // string.
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// A 64 x 48 picture of one colour written by ffmpeg in the file's format.
std::string Picture(const std::string& name, const std::string& colour, std::vector<std::string> options = {}) {
  const std::string path = UMediaClips::Folder().File(name);
  std::vector<std::string> words{"ffmpeg", "-nostdin", "-y", "-v", "error", "-f", "lavfi", "-i",
                                 "color=c=" + colour + ":s=64x48", "-frames:v", "1"};
  // Placed after the input and before the output path, the options apply to the file being
  // written.
  words.insert(words.end(), options.begin(), options.end());
  words.push_back(path);
  return UMediaCommands::Run(words) == 0 ? Bytes(path) : std::string();
}

// The picture's pixels as the ffmpeg command decodes them: blue, green, red, unused.
std::string DecodedByFfmpeg(const std::string& path) {
  std::string pixels;
  const int status = UMediaCommands::Run(
      {"ffmpeg", "-nostdin", "-v", "error", "-i", path, "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "bgr0", "-"},
      &pixels);
  return status == 0 ? pixels : std::string();
}

TEST(CPictureTest, PictureFilesBecomeTopDown32BitBitmapsOfTheirSizeAndPixels) {
  struct SCase {
    const char* name;
    std::vector<std::string> options;
    int tolerance;  // JPEG's chroma is filled in by another filter than the command's
  };
  const SCase cases[] = {{"red.png", {}, 0}, {"red.bmp", {}, 0}, {"red.jpg", {}, 8},
                         {"red.gif", {}, 0}, {"red.tif", {}, 0}, {"red.ico", {"-c:v", "png", "-pix_fmt", "rgba"}, 0}};
  for (const SCase& test : cases) {
    SCOPED_TRACE(test.name);
    // Red 192, green 32 and blue 64 all differ, so swapped channels would exceed even the JPEG
    // tolerance of 8.
    const std::string bytes = Picture(test.name, "0xC02040", test.options);
    ASSERT_FALSE(bytes.empty());
    const std::unique_ptr<CPicture> picture = CPicture::Load(bytes.data(), bytes.size());
    ASSERT_TRUE(picture);
    BITMAP description{};
    ASSERT_EQ(GetObjectA(picture->Bitmap(), sizeof description, &description), static_cast<int>(sizeof description));
    EXPECT_EQ(description.bmWidth, 64);
    EXPECT_EQ(description.bmHeight, 48);
    EXPECT_EQ(description.bmBitsPixel, 32);
    // At 32 bits a row is 64 * 4 = 256 bytes with no padding, so the buffer lines up with ffmpeg's
    // raw output byte for byte.
    std::vector<BYTE> pixels(64 * 48 * 4);
    ASSERT_EQ(GetBitmapBits(picture->Bitmap(), static_cast<LONG>(pixels.size()), pixels.data()),
              static_cast<LONG>(pixels.size()));
    const std::string expected = DecodedByFfmpeg(UMediaClips::Folder().File(test.name));
    ASSERT_EQ(expected.size(), pixels.size());
    int worst = 0;
    // Byte 3 of each pixel is unused and left out. The cast matters where char is signed: 0xC0
    // would otherwise read as -64, not 192.
    for (size_t byte = 0; byte < pixels.size(); ++byte)
      if (byte % 4 != 3) worst = std::max(worst, std::abs(pixels[byte] - static_cast<BYTE>(expected[byte])));
    EXPECT_LE(worst, test.tolerance) << "rows top-down, blue first, as the command decodes them";
  }
}

TEST(CPictureTest, BytesThatHoldNoPictureGiveNone) {
  std::string noise(64 * 1024, '\0');
  // The fixed seed gives the same noise in every run.
  std::mt19937 generator(5);
  for (char& byte : noise) byte = static_cast<char>(generator());
  // Unlike the noise, this is a well-formed media file, only with sound in place of a picture.
  const std::string wav = UMediaClips::Clip("tone.wav", "", "sample_rate=8000", 1, {"-c:a", "pcm_s16le"});
  ASSERT_FALSE(wav.empty());
  const std::string sound = Bytes(wav);
  std::string cut = Picture("cut.png", "blue");
  cut.resize(cut.size() / 3);
  for (const std::string* bytes : std::initializer_list<const std::string*>{&noise, &sound, &cut})
    EXPECT_FALSE(CPicture::Load(bytes->data(), bytes->size()));
  EXPECT_FALSE(CPicture::Load(nullptr, 0));
  EXPECT_FALSE(CPicture::Load(noise.data(), 0));
}

}  // namespace
