// A disc image's table of contents and a track read sector by sector, compared with the sound
// the image was made of.
#include <gtest/gtest.h>

#include "cdaudio/CCdDisc.h"
#include "codecstestsupport/CdImage.h"

namespace {

// The sector counts follow from 75 sectors a second: 2 s make 150 and 3 s make 225, so the second
// track starts at sector 150.
TEST(CCdDiscTest, AnImageListsItsTracksAndReadsATrackSampleForSample) {
  TempFolder folder;
  const CCdImage image(folder, {{2, 440}, {3, 880}});
  ASSERT_FALSE(image.Cue().empty());
  CCdDisc disc;
  std::string error;
  ASSERT_TRUE(disc.Open(image.Cue(), &error)) << error;
  ASSERT_EQ(disc.Tracks().size(), 2u);
  EXPECT_TRUE(disc.Tracks()[0].audio);
  EXPECT_EQ(disc.Tracks()[0].firstSector, 0u);
  EXPECT_EQ(disc.Tracks()[0].sectors, 150u);
  EXPECT_EQ(disc.Tracks()[1].firstSector, 150u);
  EXPECT_EQ(disc.Tracks()[1].sectors, 225u);

  // Index 1 is the second track: 225 sectors of 2352 bytes, 529200 bytes in all. The loop ends by
  // itself when ReadSector reaches the track's end.
  ASSERT_TRUE(disc.StartTrack(1));
  std::string read;
  uint8_t sector[CCdDisc::kSectorBytes];
  while (disc.ReadSector(sector)) read.append(reinterpret_cast<const char*>(sector), sizeof sector);
  EXPECT_EQ(read.size(), image.Track(1).size());
  EXPECT_TRUE(read == image.Track(1)) << "the track's sound differs from the image's";
  EXPECT_FALSE(disc.StartTrack(2));
}

TEST(CCdDiscTest, TheImagesNamedStandForDrivesAndAMissingDiscIsRefused) {
  TempFolder folder;
  const std::string images = folder.File("a.cue") + ":" + folder.File("b.cue");
  const ScopedEnvironment named("LX_CD_IMAGES", images.c_str());
  const std::vector<std::string> drives = CCdDisc::Drives();
  ASSERT_GE(drives.size(), 2u);
  // Counted from the back, because drives found on the machine running the test come before the
  // images.
  EXPECT_EQ(drives[drives.size() - 2], folder.File("a.cue"));
  EXPECT_EQ(drives.back(), folder.File("b.cue"));
  CCdDisc disc;
  std::string error;
  // Drives listed this name without opening it; only Open finds that there is no disc, and it must
  // leave the object closed with a reason given.
  EXPECT_FALSE(disc.Open(folder.File("a.cue"), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(disc.IsOpen());
}

}  // namespace
