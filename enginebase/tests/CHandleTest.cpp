/*
 * Pins down the size and capacity arithmetic of a growable byte buffer, then the ordering and edge
 * behaviour of a list of untyped pointers. The buffer cases mostly fill a handle through
 * AppendText and read it back through Contents, so a mismatch shows as text. The list cases store
 * addresses of local variables and compare those addresses, not the values behind them, which
 * tells equal entries apart.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "enginebase/CHandle.h"
#include "enginebase/CPointerList.h"

namespace {

void AppendText(CHandle& h, const char* text) {
  h.Append(reinterpret_cast<const unsigned char*>(text), static_cast<ULONG>(std::strlen(text)));
}

// The length has to come from GetSize, since AppendText leaves out the terminating zero.
std::string Contents(const CHandle& h) {
  return std::string(reinterpret_cast<const char*>(h.GetBuffer()), h.GetSize());
}

TEST(CHandle, GrowsInStepsOf128StrictlyAboveTheSize) {
  const struct {
    ULONG size;
    ULONG capacity;
  } cases[] = {{0, 128}, {1, 128}, {127, 128}, {128, 256}, {255, 256}, {256, 384}};
  for (const auto& c : cases) {
    CHandle h;
    h.Allocate(c.size, true);
    EXPECT_EQ(h.GetSize(), c.size);
    EXPECT_EQ(h.GetCapacity(), c.capacity) << c.size;
  }
}

// The block underneath grows by doubling; what the handle reports stays the 128-byte rounding.
TEST(CHandle, ManySmallAppendsReportTheRoundedCapacityOfTheirSize) {
  CHandle h;
  std::string all;
  // Piece lengths cycle through 1 to 7, so the size meets the 128-byte steps at varying offsets.
  for (int i = 0; i < 1000; ++i) {
    const std::string piece(static_cast<size_t>(i % 7 + 1), static_cast<char>('a' + i % 26));
    AppendText(h, piece.c_str());
    all += piece;
    ASSERT_EQ(h.GetCapacity(), CHandle::GetAllocationSize(h.GetSize())) << i;
  }
  EXPECT_EQ(Contents(h), all);
  // The pieces add up to 3997 bytes, reported as 4096; shrinking to 10 must not lower that.
  h.Allocate(10, true);
  EXPECT_EQ(h.GetCapacity(), CHandle::GetAllocationSize(static_cast<ULONG>(all.size())));
  EXPECT_EQ(Contents(h), all.substr(0, 10));
}

TEST(CHandle, NewHandleIsEmptyAndAppendingPastTheCapacityKeepsTheBytes) {
  CHandle h;
  EXPECT_EQ(h.GetBuffer(), nullptr);
  EXPECT_EQ(h.GetCapacity(), 0u);
  // 127 is the largest size that fits the first step: one more byte makes 128, which already needs
  // 256.
  std::string text(127, 'x');
  AppendText(h, text.c_str());
  EXPECT_EQ(h.GetCapacity(), 128u);
  AppendText(h, "y");
  EXPECT_EQ(h.GetCapacity(), 256u);
  EXPECT_EQ(Contents(h), text + "y");
}

TEST(CHandle, ShrinkingKeepsBlockAndBytes) {
  CHandle h;
  AppendText(h, "abcdef");
  unsigned char* block = h.GetBuffer();
  h.Allocate(3, false);
  EXPECT_EQ(h.GetBuffer(), block);
  EXPECT_EQ(h.GetCapacity(), 128u);
  EXPECT_EQ(Contents(h), "abc");
}

TEST(CHandle, InsertMovesTheTailBehindTheNewBytes) {
  CHandle h;
  AppendText(h, "adef");
  // Offset 1 splits the text into "a" and "def"; an offset equal to the size, as below, appends.
  h.Insert(reinterpret_cast<const unsigned char*>("bc"), 2, 1);
  EXPECT_EQ(Contents(h), "abcdef");
  h.Insert(reinterpret_cast<const unsigned char*>("g"), 1, h.GetSize());
  EXPECT_EQ(Contents(h), "abcdefg");
}

TEST(CHandle, AssignmentMakesAnIndependentCopy) {
  CHandle a, b;
  AppendText(a, "one");
  AppendText(b, "something longer");
  b = a;
  EXPECT_EQ(Contents(b), "one");
  EXPECT_NE(a.GetBuffer(), b.GetBuffer());
  // Writing through one handle shows that the other does not see the change.
  a.GetBuffer()[0] = 'X';
  EXPECT_EQ(Contents(b), "one");
}

// A capacity is the size rounded up past the next step of 128: near 4 GiB it would wrap to 0.
TEST(CHandle, SizesWhoseCapacityWouldWrapAreRefused) {
  CHandle h;
  AppendText(h, "keep");
  const unsigned char byte = 0;
  // This size is a multiple of 128, so its next step is exactly 2^32, which a 32-bit capacity
  // cannot hold.
  EXPECT_THROW(h.Allocate(0xFFFFFF80u, true), std::bad_alloc);
  // 4 + 0xFFFFFFFD wraps to 1, which would look like a size that fits. Only one source byte
  // exists, so the refusal must come before any copying.
  EXPECT_THROW(h.Append(&byte, 0xFFFFFFFFu - 2), std::bad_alloc) << "size plus length wraps";
  // The 4 bytes held bring the total to one above kMaxSize.
  EXPECT_THROW(h.Insert(&byte, CHandle::kMaxSize - 3, 0), std::bad_alloc);
  EXPECT_EQ(Contents(h), "keep");
  EXPECT_EQ(h.GetCapacity(), 128u);
}

int CompareInts(const void* existing, const void* added) {
  return *static_cast<const int*>(existing) - *static_cast<const int*>(added);
}

TEST(CPointerList, SortedAddPlacesEqualEntriesAfterTheirPeers) {
  int v[] = {5, 3, 5, 4};
  CPointerList list;
  list.SetCompareFunction(CompareInts);
  // The order grows as 5, then 3 5, then 3 5 5, then 3 4 5 5.
  for (int& x : v) list.Add(&x);
  ASSERT_EQ(list.GetItemCount(), 4);
  EXPECT_EQ(list.GetAt(0), &v[1]);
  EXPECT_EQ(list.GetAt(1), &v[3]);
  EXPECT_EQ(list.GetAt(2), &v[0]);  // the first 5 stays ahead of the second
  EXPECT_EQ(list.GetAt(3), &v[2]);
}

TEST(CPointerList, IndexedAddOutOfRangeAppends) {
  int a = 0, b = 0, c = 0, d = 0;
  CPointerList list;
  EXPECT_EQ(list.Add(&a), 0);
  EXPECT_EQ(list.Add(&b), 1);
  EXPECT_EQ(list.Add(&c, 0), 0);
  EXPECT_EQ(list.Add(&d, -7), 3);
  // Back to three entries, so the index that is too large is tried on the same list as the
  // negative one.
  list.RemoveAt(3);
  EXPECT_EQ(list.Add(&d, 1000), 3);
  EXPECT_EQ(list.GetAt(0), &c);
  EXPECT_EQ(list.GetAt(1), &a);
}

TEST(CPointerList, LookupsAtTheEdgesAnswerNull) {
  int a = 0, b = 0, absent = 0;
  CPointerList list;
  list.Add(&a);
  list.Add(&b);
  EXPECT_EQ(list.GetAt(-1), nullptr);
  EXPECT_EQ(list.GetAt(2), nullptr);
  EXPECT_EQ(list.GetIndex(&absent), -1);
  EXPECT_EQ(list.GetNext(&b), nullptr);
  EXPECT_EQ(list.GetPrevious(&a), nullptr);
  EXPECT_EQ(list.GetNext(&a), &b);
  EXPECT_EQ(list.GetPrevious(&b), &a);
  list.Remove(&absent);
  list.RemoveAt(-1);
  EXPECT_EQ(list.GetItemCount(), 2);
}

TEST(CPointerList, GrowsAcrossManyEntriesAndCopiesOnAssignment) {
  // The values stay unset because only their addresses are used.
  int values[100];
  CPointerList list, copy;
  for (int& v : values) list.Add(&v);
  list.Remove(&values[50]);
  copy = list;
  list.RemoveAll();
  ASSERT_EQ(copy.GetItemCount(), 99);
  // Removing entry 50 moves the later ones down by one, so the last, values[99], ends at index 98.
  EXPECT_EQ(copy.GetAt(50), &values[51]);
  EXPECT_EQ(copy.GetAt(98), &values[99]);
  EXPECT_EQ(list.GetItemCount(), 0);
}

}  // namespace
