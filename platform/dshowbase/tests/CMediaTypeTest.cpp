/*
 * Checks the media type as a value: who owns the format block, what equality looks at, when the
 * block is reallocated, how the sample size is read and how a partly filled type is matched.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "TestFilters.h"
#include "comtestsupport/GuidPrinter.h"

namespace {

TEST(CMediaTypeTest, CopiesOwnTheirFormatBlock) {
  CMediaType original = VideoType(MEDIASUBTYPE_RGB24, 4, 2);
  CMediaType copy(original);
  CMediaType assigned;
  assigned = original;
  ASSERT_NE(copy.Format(), original.Format());
  ASSERT_NE(assigned.Format(), original.Format());
  // Writing through one copy and reading the original shows that the blocks are separate in
  // content as well as in address.
  reinterpret_cast<VIDEOINFOHEADER*>(copy.Format())->bmiHeader.biWidth = 8;
  EXPECT_EQ(reinterpret_cast<VIDEOINFOHEADER*>(original.Format())->bmiHeader.biWidth, 4);
  EXPECT_TRUE(assigned == original);
  EXPECT_FALSE(copy == original);
  assigned = assigned;  // assigning a type to itself keeps its block
  EXPECT_TRUE(assigned == original);
}

TEST(CMediaTypeTest, EqualityComparesTheGuidsAndTheFormatBytes) {
  const CMediaType base = VideoType(MEDIASUBTYPE_RGB24, 4, 2);
  struct Case {
    const char* change;
    void (*apply)(CMediaType&);
    bool equal;
  };
  // One thing changes per case. Byte 50 lies inside the 88 bytes of VIDEOINFOHEADER, so flipping a
  // bit there changes the format and not its length. The sample size does not count towards
  // equality.
  const Case cases[] = {
      {"nothing", [](CMediaType&) {}, true},
      {"sample size only", [](CMediaType& t) { t.SetSampleSize(99); }, true},
      {"subtype", [](CMediaType& t) { t.SetSubtype(&MEDIASUBTYPE_RGB32); }, false},
      {"format type", [](CMediaType& t) { t.SetFormatType(&FORMAT_VideoInfo2); }, false},
      {"a format byte", [](CMediaType& t) { t.Format()[50] ^= 1; }, false},
      {"format length", [](CMediaType& t) { t.AllocFormatBuffer(t.FormatLength() + 1); }, false},
      {"no format", [](CMediaType& t) { t.ResetFormatBuffer(); }, false},
  };
  for (const Case& c : cases) {
    CMediaType changed(base);
    c.apply(changed);
    EXPECT_EQ(changed == base, c.equal) << c.change;
    // Both operators are checked, so that they cannot drift apart.
    EXPECT_EQ(changed != base, !c.equal) << c.change;
  }
}

TEST(CMediaTypeTest, FormatBufferIsKeptForTheSameLengthAndReplacedOtherwise) {
  CMediaType type;
  BYTE* block = type.AllocFormatBuffer(16);
  ASSERT_NE(block, nullptr);
  block[0] = 7;
  // The same length gives back the same block with its bytes intact, so a caller that wants an
  // empty block must clear it itself.
  EXPECT_EQ(type.AllocFormatBuffer(16), block);
  EXPECT_EQ(type.Format()[0], 7);
  BYTE* bigger = type.AllocFormatBuffer(32);
  EXPECT_EQ(type.FormatLength(), 32u);
  // The old block's first byte was 7: its contents are not carried over to the larger one.
  EXPECT_EQ(bigger[0], 0);
  const BYTE bytes[3] = {1, 2, 3};
  EXPECT_TRUE(type.SetFormat(bytes, 3));
  EXPECT_EQ(type.FormatLength(), 3u);
  EXPECT_EQ(std::memcmp(type.Format(), bytes, 3), 0);
  // Setting an empty format drops the block, leaving a null pointer and length 0.
  EXPECT_TRUE(type.SetFormat(nullptr, 0));
  EXPECT_EQ(type.Format(), nullptr);
  EXPECT_EQ(type.FormatLength(), 0u);
}

TEST(CMediaTypeTest, SampleSizeZeroMeansVariableSize) {
  CMediaType type;
  // A new type starts out with a fixed sample size of one byte.
  EXPECT_TRUE(type.IsFixedSize());
  EXPECT_EQ(type.GetSampleSize(), 1u);
  type.SetSampleSize(0);
  EXPECT_FALSE(type.IsFixedSize());
  EXPECT_EQ(type.GetSampleSize(), 0u);
  type.SetSampleSize(640);
  EXPECT_TRUE(type.IsFixedSize());
  EXPECT_EQ(type.GetSampleSize(), 640u);
}

TEST(CMediaTypeTest, PartialTypesMatchWhatTheyName) {
  const CMediaType full = VideoType(MEDIASUBTYPE_RGB24);
  EXPECT_FALSE(full.IsPartiallySpecified());
  // With the major type alone set, the other fields stay open and match whatever the full type
  // holds.
  CMediaType videoOnly(&MEDIATYPE_Video);
  EXPECT_TRUE(videoOnly.IsPartiallySpecified());
  EXPECT_TRUE(full.MatchesPartial(&videoOnly));
  CMediaType audioOnly(&MEDIATYPE_Audio);
  EXPECT_FALSE(full.MatchesPartial(&audioOnly));
  CMediaType wrongSubtype(&MEDIATYPE_Video);
  wrongSubtype.SetSubtype(&MEDIASUBTYPE_YUY2);
  EXPECT_FALSE(full.MatchesPartial(&wrongSubtype));
  // A full type serves as a pattern too, and then its named fields all have to agree.
  EXPECT_TRUE(full.MatchesPartial(&full));
}

}  // namespace
