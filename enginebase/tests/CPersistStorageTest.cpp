/*
 * Pins the byte form of stored values and the behaviour of loads on short or damaged data. Each
 * value is laid out as bytes, which are then replaced through a fixed table; some tests compare
 * the stored bytes, others the plain ones before substitution. Nothing in the stream names a
 * value's type, so loads must mirror the saves in type and order. Once a storage has failed, its
 * loads yield zero. The last tests cover a derived storage that overrides the raw operations, and
 * the cost of growing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "PersistFixtures.h"
#include "enginebase/CPersistStorage.h"

namespace {

// Returns a copy, because a later save may move the block that GetData points into.
Bytes Stored(CPersistStorage& storage) {
  ULONG count = 0;
  const unsigned char* data = storage.GetData(count);
  return Bytes(data, data + count);
}

// The bytes a save produces before substitution.
Bytes Plain(const std::function<void(CPersistStorage&)>& save) {
  CPersistStorage written;
  save(written);
  return PlainBytes(written);
}

// The golden image and the total of 59 bytes both depend on these values and their order.
void SaveEveryType(CPersistStorage& s) {
  s.Save(LONG{1});
  s.Save(LONG{-2});
  s.Save(ULONG{0xDEADBEEF});
  // The braces and casts choose the overload, and with it the stored width: 4 bytes for a LONG, 2
  // for a short, 1 for a bool.
  s.Save(short{0x1234});
  s.Save(short{-1});
  s.Save(static_cast<unsigned short>(0xABCD));
  s.Save(true);
  s.Save(false);
  s.Save('A');
  s.Save(static_cast<unsigned char>(0xFF));
  s.Save(1.0f);
  s.Save(1.0);
  s.Save("abc");
  s.Save("");
  CHandle handle;
  const unsigned char two[] = {0x01, 0x02};
  handle.Append(two, 2);
  s.Save(handle);
  s.Save(CHandle());
  const unsigned char raw[] = {0x00, 0x80};
  // Raw bytes are stored without a length, so these take 2 bytes where the handle above takes 6.
  s.Save(raw, 2);
}

// Files written by the program are read with this exact image: a change here breaks them.
TEST(CPersistStorage, GoldenStreamOfEveryValueType) {
  CPersistStorage storage;
  SaveEveryType(storage);
  const Bytes golden = {
      0xCC, 0xCC, 0xCC, 0x21, 0x81, 0x81, 0x81, 0x87, 0x8C, 0x0E, 0x18, 0x94, 0x47, 0xE2, 0x81,
      0x81, 0xE8, 0xD1, 0x21, 0xCC, 0xE3, 0x81, 0xCC, 0xCC, 0x85, 0x98, 0xCC, 0xCC, 0xCC, 0xCC,
      0xCC, 0xCC, 0xDA, 0x98, 0xCC, 0xCC, 0xCC, 0xB6, 0xE6, 0x17, 0x8E, 0xCC, 0xCC, 0xCC, 0xCC,
      0x21, 0xCC, 0xCC, 0xCC, 0xCC, 0xA6, 0x21, 0xA6, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0x85,
  };
  EXPECT_EQ(Stored(storage), golden);
}

TEST(CPersistStorage, SubstitutionTableIsFrozen) {
  Bytes all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<unsigned char>(i);
  CPersistStorage storage;
  // Plain byte i has the value i, so stored byte i is the table's entry for i.
  FillPlain(storage, all);
  std::uint64_t hash = 0xcbf29ce484222325;  // FNV-1a of the 256 stored values
  std::vector<bool> seen(256);
  for (unsigned char b : Stored(storage)) {
    // The product wraps at 64 bits, as FNV-1a requires. The hash also depends on order, so two
    // swapped entries would change it.
    hash = (hash ^ b) * 0x100000001b3;
    seen[b] = true;
  }
  EXPECT_EQ(hash, 0xbd75763177ebdc93u);
  // 256 different results mean that no two values share a stored byte, so each can be turned back.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 256);
}

TEST(CPersistStorage, ValueLayoutBeforeSubstitution) {
  const struct {
    const char* what;
    std::function<void(CPersistStorage&)> save;
    // Integers are laid out highest byte first, floating-point values lowest byte first: the
    // double 1.0 is 0x3FF0000000000000 and ends in F0 3F. A text's length counts its closing zero,
    // so an empty text has length 1, while an empty handle is just a length of 0.
    Bytes plain;
  } cases[] = {
      {"long 1", [](CPersistStorage& s) { s.Save(LONG{1}); }, {0, 0, 0, 1}},
      {"long -2", [](CPersistStorage& s) { s.Save(LONG{-2}); }, {0xFF, 0xFF, 0xFF, 0xFE}},
      {"short", [](CPersistStorage& s) { s.Save(short{0x1234}); }, {0x12, 0x34}},
      {"double", [](CPersistStorage& s) { s.Save(1.0); }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
      {"float", [](CPersistStorage& s) { s.Save(1.0f); }, {0, 0, 0x80, 0x3F}},
      {"bool", [](CPersistStorage& s) { s.Save(true); }, {1}},
      {"text", [](CPersistStorage& s) { s.Save("abc"); }, {0, 0, 0, 4, 'a', 'b', 'c', 0}},
      {"empty text", [](CPersistStorage& s) { s.Save(""); }, {0, 0, 0, 1, 0}},
      {"empty handle", [](CPersistStorage& s) { s.Save(CHandle()); }, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(Plain(c.save), c.plain) << c.what;
}

TEST(CPersistStorage, EveryTypeRoundTripsThroughAFreshStorage) {
  CPersistStorage written;
  written.Save(std::numeric_limits<LONG>::min());
  written.Save(std::numeric_limits<ULONG>::max());
  written.Save(short{-32768});
  written.Save(static_cast<unsigned short>(65535));
  written.Save(true);
  written.Save('\x80');
  written.Save(static_cast<unsigned char>(200));
  written.Save(-0.0f);
  written.Save(std::numeric_limits<double>::infinity());
  written.Save(3.141592653589793);
  written.Save("Z\xC3\xBCrich");
  CHandle handle;
  const unsigned char block[] = {9, 8, 7};
  handle.Append(block, 3);
  written.Save(handle);
  // A plain value at the end shows that the loads before it took exactly the bytes that were
  // saved; one byte more or less would spoil it.
  written.Save(LONG{42});

  CPersistStorage read;
  CopyStream(written, read);
  LONG l = 0;
  ULONG ul = 0;
  short s = 0;
  unsigned short us = 0;
  bool b = false;
  char c = 0;
  unsigned char uc = 0;
  float f = 1;
  double inf = 0, pi = 0;
  char text[16];
  CHandle loaded;
  LONG last = 0;
  read.Load(&l);
  read.Load(ul);
  read.Load(s);
  read.Load(us);
  read.Load(b);
  read.Load(c);
  read.Load(uc);
  read.Load(f);
  read.Load(inf);
  read.Load(pi);
  // The size is the buffer's capacity, not the text's length, which comes from the stream.
  read.Load(text, sizeof text);
  read.Load(loaded);
  read.Load(last);
  EXPECT_EQ(l, std::numeric_limits<LONG>::min());
  EXPECT_EQ(ul, std::numeric_limits<ULONG>::max());
  EXPECT_EQ(s, -32768);
  EXPECT_EQ(us, 65535);
  EXPECT_TRUE(b);
  EXPECT_EQ(c, '\x80');
  EXPECT_EQ(uc, 200);
  // -0.0f compares equal to 0.0f, so the sign has to be tested separately.
  EXPECT_TRUE(f == 0.0f && std::signbit(f));
  EXPECT_EQ(inf, std::numeric_limits<double>::infinity());
  EXPECT_EQ(pi, 3.141592653589793);
  EXPECT_STREQ(text, "Z\xC3\xBCrich");
  ASSERT_EQ(loaded.GetSize(), 3u);
  EXPECT_EQ(std::memcmp(loaded.GetBuffer(), block, 3), 0);
  EXPECT_EQ(last, 42);
  EXPECT_FALSE(read.HasFailed());
}

TEST(CPersistStorage, NewStorageIsEmpty) {
  CPersistStorage storage;
  // Starts at a wrong value to show that GetData really writes the count.
  ULONG count = 99;
  storage.GetData(count);
  EXPECT_EQ(count, 0u);
}

TEST(CPersistStorage, OnlyARestartRewinds) {
  CPersistStorage storage;
  for (LONG v : {1, 2, 3}) storage.Save(v);
  LONG v = 0;
  storage.Load(v);
  // Without a restart the position stays after the first value, however often this is called.
  storage.ResetLoad(false);
  storage.ResetLoad(false);
  storage.Load(v);
  EXPECT_EQ(v, 2);
  storage.Load(v);
  storage.ResetLoad(true);
  storage.Load(v);
  EXPECT_EQ(v, 1);
}

TEST(CPersistStorage, TextLongerThanTheBufferIsCutAndTheNextValueStillReads) {
  const struct {
    // The capacity includes the closing zero: 7 holds all six letters, 6 keeps five, and 0 leaves
    // no room even for the zero, so no text is compared.
    ULONG capacity;
    const char* kept;
  } cases[] = {{16, "abcdef"}, {7, "abcdef"}, {6, "abcde"}, {4, "abc"}, {1, ""}, {0, nullptr}};
  for (const auto& c : cases) {
    CPersistStorage storage;
    storage.Save("abcdef");
    storage.Save(LONG{7});
    std::vector<char> buffer(c.capacity, '?');  // exact size, so ASan sees any overrun
    storage.Load(buffer.data(), c.capacity);
    LONG next = 0;
    storage.Load(next);
    if (c.kept) {
      EXPECT_STREQ(buffer.data(), c.kept) << c.capacity;
    }
    // The load passes over the whole stored text, 4 + 7 bytes, whatever part of it fitted.
    EXPECT_EQ(next, 7) << c.capacity;
    // Cutting a text to the buffer does not count as a failure.
    EXPECT_FALSE(storage.HasFailed()) << c.capacity;
  }
}

// Streams that are shorter than the loads expect, or that store lengths they do not hold.
TEST(CPersistStorage, LoadsPastTheEndFailAndYieldZero) {
  const struct {
    const char* what;
    Bytes plain;
    std::function<bool(CPersistStorage&)> loadsZero;
  } cases[] = {
      {"long from 2 bytes",
       {0x12, 0x34},
       [](CPersistStorage& s) {
         // The targets start with other values, so a load that left them untouched would be
         // noticed.
         LONG v = 5;
         s.Load(v);
         return v == 0;
       }},
      {"double from nothing",
       {},
       [](CPersistStorage& s) {
         double v = 5;
         s.Load(v);
         return v == 0.0;
       }},
      {"text claiming 4 GB",
       {0xFF, 0xFF, 0xFF, 0xF0, 'a', 'b', 0},
       [](CPersistStorage& s) {
         char t[8] = "xxxxxxx";
         s.Load(t, sizeof t);
         return t[0] == 0;
       }},
      {"handle claiming 1 GB",
       {0x40, 0, 0, 0, 1, 2},
       [](CPersistStorage& s) {
         // The claimed size is 0x40000000 with two bytes left, and the handle must stay empty.
         CHandle h;
         s.Load(h);
         return h.GetSize() == 0;
       }},
      {"raw bytes beyond the end",
       {1, 2},
       [](CPersistStorage& s) {
         unsigned char b[4] = {9, 9, 9, 9};
         s.Load(b, 4);
         // The two bytes that do exist are not handed out either: a load that cannot be met in
         // full yields zeros throughout.
         return b[0] == 0 && b[3] == 0;
       }},
  };
  for (const auto& c : cases) {
    CPersistStorage storage;
    FillPlain(storage, c.plain);
    EXPECT_TRUE(c.loadsZero(storage)) << c.what;
    EXPECT_TRUE(storage.HasFailed()) << c.what;
  }
}

TEST(CPersistStorage, FailureIsSticky) {
  CPersistStorage storage;
  storage.Save(LONG{1});
  storage.Save(LONG{2});
  storage.SetFailed();
  // Both saved values are still there, yet after SetFailed a load yields 0.
  LONG v = 9;
  storage.Load(v);
  EXPECT_EQ(v, 0);

  CPersistStorage shortStream;
  FillPlain(shortStream, {0, 0, 0, 1, 0xAA});
  LONG first = 0, second = 9;
  shortStream.Load(first);
  shortStream.Load(second);  // needs 4 of the 1 byte left
  unsigned char rest = 9;
  // This load needs just the one byte that is left, but the earlier failure still holds.
  shortStream.Load(rest);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(rest, 0);
  EXPECT_TRUE(shortStream.HasFailed());
}

TEST(CPersistStorage, ShorterDataUnderAnAdvancedReadPositionFailsInsteadOfOverreading) {
  CPersistStorage storage;
  storage.Save(LONG{1});
  storage.Save(LONG{2});
  LONG v = 0;
  storage.Load(v);
  storage.Load(v);
  const unsigned char one = 0;
  // SetData keeps the read position, now 8 with a single byte of data. An unsigned 1 - 8 would
  // look like a huge remainder, so the position itself must be compared with the size.
  storage.SetData(&one, 1);
  unsigned char c = 9;
  storage.Load(c);
  EXPECT_EQ(c, 0);
  EXPECT_TRUE(storage.HasFailed());
}

TEST(CPersistStorage, BytesTooManyForAHandleAreRefused) {
  CPersistStorage storage;
  storage.Save(LONG{1});
  const unsigned char byte = 0;
  // Just one byte stands behind the pointer, so the size must be refused before anything is
  // copied. The value saved earlier is gone afterwards as well.
  storage.SetData(&byte, 0xFFFFFF80u);
  ULONG count = 1;
  storage.GetData(count);
  EXPECT_EQ(count, 0u);
  EXPECT_TRUE(storage.HasFailed());
}

// Other storages change the byte form by overriding the raw operations only.
class CountingStorage : public CPersistStorage {
 public:
  using CPersistStorage::Load;
  using CPersistStorage::Save;
  // Declaring one Save or Load hides the base's other overloads of that name; the using lines
  // above keep them callable on this class.
  void Save(const unsigned char* data, ULONG count) override {
    saved += count;
    CPersistStorage::Save(data, count);
  }
  void Load(unsigned char* data, ULONG count) override {
    loaded += count;
    CPersistStorage::Load(data, count);
  }
  ULONG saved = 0;
  ULONG loaded = 0;
};

TEST(CPersistStorage, EveryValueGoesThroughTheRawOperations) {
  CountingStorage storage;
  SaveEveryType(storage);
  // Integers, bools and characters take 22 bytes, the float and double 12, the two texts 13, the
  // two handles 10 and the raw bytes 2.
  EXPECT_EQ(storage.saved, 59u);

  CountingStorage reader;
  reader.Save("abc");
  reader.Save(1.0);
  char text[8];
  double d = 0;
  reader.Load(text, sizeof text);
  reader.Load(d);
  // The text takes 4 bytes of length and 4 of characters, the double 8.
  EXPECT_EQ(reader.loaded, 16u);
  EXPECT_STREQ(text, "abc");
  EXPECT_EQ(d, 1.0);
}

// A save grows its bytes a few at a time: what the growth copies (the bytes kept each time the
// block moves) stays within a small multiple of what is saved, however many values it takes.
TEST(CPersistStorage, SavingEightMegabytesCopiesBytesLinearInTheirCount) {
  constexpr ULONG kSaved = 8u << 20;
  CPersistStorage storage;
  ULONG count = 0;
  const unsigned char* block = storage.GetData(count);
  unsigned long long copied = 0;
  // GetData updates count in each round, which ends the loop after 2097152 saves of 4 bytes.
  for (ULONG value = 0; count < kSaved; ++value) {
    const ULONG before = count;
    storage.Save(value);
    const unsigned char* now = storage.GetData(count);
    // A changed address means that the bytes held before this save were copied; growth in place
    // costs nothing.
    if (now != block) copied += before;
    block = now;
  }
  EXPECT_EQ(count, kSaved);
  // Doubling the block stays within this bound, since 1 + 2 + 4 and so on adds up to less than
  // twice the last step. Growth by a fixed amount would copy quadratically more.
  EXPECT_LE(copied, 2ull * kSaved);
  CPersistStorage reader;
  reader.SetData(block, count);
  ULONG last = 0;
  for (ULONG i = 0; i < kSaved / 4; ++i) reader.Load(last);
  EXPECT_EQ(last, kSaved / 4 - 1);
  EXPECT_FALSE(reader.HasFailed());
}

}  // namespace
