// Streams over movable memory: reads and seeks within the block, a block that stays the
// caller's or goes with the stream, and the blocks that are refused.
#include "com/Stream.h"

#include <gtest/gtest.h>

#include <string>

#include "comtestsupport/MemoryBlock.h"

namespace {

TEST(StreamTest, AStreamOverMemoryReadsAndSeeksWithinIt) {
  HGLOBAL memory = MemoryBlock("abcdefgh");
  IStream* stream = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(memory, FALSE, &stream), S_OK);
  char text[8] = {};
  ULONG read = 0;
  ASSERT_EQ(stream->Read(text, 3, &read), S_OK);
  EXPECT_EQ(std::string(text, read), "abc");
  ULARGE_INTEGER position{};
  // Two back from the end of 8 bytes is position 6, which leaves "gh" to read.
  ASSERT_EQ(stream->Seek({-2}, STREAM_SEEK_END, &position), S_OK);
  EXPECT_EQ(position.QuadPart, 6u);
  ASSERT_EQ(stream->Read(text, 8, &read), S_OK);
  EXPECT_EQ(std::string(text, read), "gh") << "no more than the block holds";
  // At the end a read still succeeds; only the count of 0 tells the caller that nothing is left.
  ASSERT_EQ(stream->Read(text, 8, &read), S_OK);
  EXPECT_EQ(read, 0u);
  EXPECT_EQ(stream->Seek({-1}, STREAM_SEEK_SET, nullptr), STG_E_INVALIDFUNCTION);
  EXPECT_EQ(stream->Seek({0}, 7, nullptr), STG_E_INVALIDFUNCTION);
  // The end is no limit for a seek: only a position before the start and an unknown origin were
  // refused above.
  ASSERT_EQ(stream->Seek({20}, STREAM_SEEK_CUR, &position), S_OK);
  ASSERT_EQ(stream->Read(text, 8, &read), S_OK);
  EXPECT_EQ(read, 0u) << "past the end reads nothing";
  stream->Release();
  // FALSE at creation left the block with the caller, so it must outlive the stream and be freed
  // here.
  EXPECT_EQ(GlobalSize(memory), 8u) << "the block stays the caller's";
  EXPECT_EQ(GlobalFree(memory), nullptr);

  EXPECT_EQ(CreateStreamOnHGlobal(memory, TRUE, &stream), E_INVALIDARG) << "a freed block";
  // The pointer still held the released stream's address, so null shows that the failed call
  // cleared it.
  EXPECT_EQ(stream, nullptr);
  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, nullptr), E_POINTER);
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  ASSERT_EQ(stream->Read(text, 8, &read), S_OK);
  EXPECT_EQ(read, 0u) << "a block of its own, empty";
  stream->Release();
}

}  // namespace
