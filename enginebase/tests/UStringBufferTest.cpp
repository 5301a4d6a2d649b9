#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "enginebase/UStringBuffer.h"
#include "win32/CodePage.h"

namespace {

constexpr std::size_t kSize = UStringBuffer::kSize;

// Reserving the whole ring hands out its start and makes the next request start over.
char* RingStart() { return UStringBuffer::Reserve(kSize); }

std::u16string Wide(const WCHAR* text) { return std::u16string(text, WideLength(text)); }

TEST(UStringBuffer, ReserveHandsOutConsecutiveBlocksAndStartsOverBeforeTheEnd) {
  const struct {
    std::vector<std::size_t> sizes;
    std::vector<std::size_t> offsets;
  } cases[] = {
      {{10, 20, 30}, {0, 10, 30}},
      {{1000, 100}, {0, 0}},
      {{1000, 23, 1}, {0, 1000, 0}},  // a block may not end exactly at the end of the ring
      {{1024, 5}, {0, 0}},
      {{70000, 1}, {0, 0}},  // beyond 16 bits and beyond the ring: the whole ring, no overrun
  };
  for (const auto& c : cases) {
    char* start = RingStart();
    for (std::size_t i = 0; i < c.sizes.size(); ++i) {
      char* block = UStringBuffer::Reserve(c.sizes[i]);
      EXPECT_EQ(static_cast<std::size_t>(block - start), c.offsets[i]) << "request " << i;
      std::memset(block, 'x', std::min(c.sizes[i], kSize));
    }
  }
}

TEST(UStringBuffer, TextCopiesCutsAndPrints) {
  EXPECT_STREQ(UStringBuffer::Text("abc"), "abc");
  EXPECT_STREQ(UStringBuffer::Text(""), "");
  EXPECT_STREQ(UStringBuffer::Text("abc", 2), "ab");
  EXPECT_STREQ(UStringBuffer::Text("abc", 10), "abc");
  EXPECT_STREQ(UStringBuffer::Text(42), "42");
  EXPECT_STREQ(UStringBuffer::Text(-2147483647 - 1), "-2147483648");
}

TEST(UStringBuffer, TextLongerThanTheRingKeepsItsStartInsideTheRing) {
  const std::string text(70000, 'a');
  const std::string kept(kSize - 1, 'a');
  EXPECT_EQ(UStringBuffer::Text(text.c_str()), kept);
  EXPECT_EQ(UStringBuffer::Text(text.c_str(), 70000), kept);
}

TEST(UStringBuffer, EachThreadHasItsOwnRing) {
  char* mine = UStringBuffer::Text("main thread text");
  char* theirs = nullptr;
  std::thread other([&theirs] {
    for (int i = 0; i < 3; ++i) std::memset(UStringBuffer::Reserve(kSize), 'x', kSize);
    theirs = RingStart();
  });
  other.join();
  EXPECT_STREQ(mine, "main thread text");
  EXPECT_NE(theirs, RingStart());
}

// Scratch texts are handed to functions that return scratch texts; the new block may wrap onto
// its own source.
TEST(UStringBuffer, ScratchTextsCanBeCopiedAndConvertedWhenTheRingWrapsOntoThem) {
  RingStart();
  char* text = UStringBuffer::Text("hello");
  UStringBuffer::Reserve(kSize - 10);
  EXPECT_EQ(UStringBuffer::Text(text), text);
  EXPECT_STREQ(text, "hello");
  UStringBuffer::Reserve(kSize - 10);
  EXPECT_STREQ(UStringBuffer::Text(text, 4), "hell");

  RingStart();
  const WCHAR* wide = UStringBuffer::ToWide("wide");
  UStringBuffer::Reserve(kSize - 12);
  EXPECT_STREQ(UStringBuffer::ToMultiByte(wide), "wide");
  RingStart();
  const char* narrow = UStringBuffer::Text("narrow");
  UStringBuffer::Reserve(kSize - 10);
  EXPECT_EQ(Wide(UStringBuffer::ToWide(narrow)), u"narrow");
}

TEST(UStringBuffer, WideConversionsRoundTripUtf8) {
  const char* text = "Z\xC3\xBCrich \xE2\x98\x83 \xF0\x9D\x84\x9E";  // Zürich, snowman, G clef
  const WCHAR* wide = UStringBuffer::ToWide(text);
  EXPECT_EQ(Wide(wide), u"Z\u00FCrich \u2603 \U0001D11E");
  EXPECT_STREQ(UStringBuffer::ToMultiByte(wide), text);
}

TEST(UStringBuffer, MultiByteTextGetsTheRoomItNeeds) {
  // Three UTF-8 bytes per UTF-16 unit: more than the length plus two.
  EXPECT_STREQ(UStringBuffer::ToMultiByte(u"\u2603\u2603\u2603"),
               "\xE2\x98\x83\xE2\x98\x83\xE2\x98\x83");
}

TEST(UStringBuffer, WideTextStartsAlignedAfterAnOddBlock) {
  UStringBuffer::Text("ab");  // 4 bytes: an even offset would hide the fault, so take 3 more
  UStringBuffer::Reserve(3);
  const WCHAR* wide = UStringBuffer::ToWide("abc");
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide) % alignof(WCHAR), 0u);
  EXPECT_EQ(Wide(wide), u"abc");
}

TEST(UStringBuffer, ConversionsTooLongForTheRingAreCutAtACharacterBoundary) {
  std::string accents;
  for (int i = 0; i < 1000; ++i) accents += "\xC3\xA9";
  const std::u16string wide = Wide(UStringBuffer::ToWide(accents.c_str()));
  EXPECT_EQ(wide, std::u16string(255, u'\u00E9'));  // 512 units of room, 511 bytes whole

  const std::u16string longWide(600, u'\u00E9');
  const std::string back = UStringBuffer::ToMultiByte(longWide.c_str());
  EXPECT_EQ(back, accents.substr(0, 1022));
}

TEST(UStringBuffer, ConversionsIntoTheCallersBufferStayInItsRoom) {
  std::vector<WCHAR> wide(std::strlen("h\xC3\xA9") + 1, u'?');
  UStringBuffer::ToWide("h\xC3\xA9", wide.data());
  EXPECT_EQ(Wide(wide.data()), u"h\u00E9");

  std::vector<char> narrow(2 + 2, '?');  // the room taken for two units
  UStringBuffer::ToMultiByte(u"\u2603\u2603", narrow.data());
  EXPECT_STREQ(narrow.data(), "\xE2\x98\x83");
}

}  // namespace
