// Text conversion and the string helpers on any bytes: UTF-8 to UTF-16 and back keeps valid text,
// conversions into a buffer never write past it, and the searches answer inside the text.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "enginebase/UStringBuffer.h"
#include "enginebase/UStringUtils.h"
#include "win32/CodePage.h"

namespace {

// Sizes count the terminator because the source length is -1: "ab" needs 3 units, so a room of 2
// must return 0 and a room of 3 must return 3.
void CheckConversions(const std::string& text, int room) {
  const int needed = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  std::vector<WCHAR> wide(static_cast<std::size_t>(room));
  const int written = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), room);
  FUZZ_CHECK(written == (room == 0 || room >= needed ? needed : 0));  // room 0 asks for the size
  const std::u16string whole = Utf8ToWide(text.c_str());
  const std::string back = WideToUtf8(whole.c_str());
  // The round trip is compared only if the text converted back needs as many wide units as the
  // input did.
  if (needed > 0 && MultiByteToWideChar(CP_UTF8, 0, back.c_str(), -1, nullptr, 0) == needed)
    FUZZ_CHECK(Utf8ToWide(back.c_str()) == whole);
  // Exactly room bytes, so the sanitizer sees a write past them; the result itself is not checked.
  std::vector<char> narrow(static_cast<std::size_t>(room));
  WideCharToMultiByte(CP_UTF8, 0, whole.c_str(), -1, narrow.data(), room, nullptr, nullptr);

  // One wide unit for each byte, plus the terminator. The narrow buffer below allows two bytes a
  // unit: 2 units give 2 * 3 + 2 = 8 bytes.
  std::vector<WCHAR> ringWide(text.size() + 1);
  UStringBuffer::ToWide(text.c_str(), ringWide.data());
  std::vector<char> ringNarrow(2 * (WideLength(ringWide.data()) + 1) + 2);
  UStringBuffer::ToMultiByte(ringWide.data(), ringNarrow.data());
  UStringBuffer::ToWide(text.c_str());
  UStringBuffer::ToMultiByte(whole.c_str());
}

void CheckSearches(const std::string& text, const std::string& find, char c) {
  const char* begin = text.c_str();
  // A match may equal end, since searching for a null character finds the terminator.
  const char* end = begin + std::strlen(begin);
  for (const char* found : {UStringUtils::strstr(begin, find.c_str()), UStringUtils::strchr(begin, c),
                            UStringUtils::strrchr(begin, c)})
    FUZZ_CHECK(!found || (found >= begin && found <= end));
  std::string edited(text.c_str());
  edited.reserve(edited.size() + 2);
  // Holds the text, one inserted character and the terminator: 5 bytes for "abc".
  std::vector<char> room(edited.size() + 2, '\0');
  std::memcpy(room.data(), edited.c_str(), edited.size() + 1);
  // The byte c doubles as the position, so it can lie outside the text.
  UStringUtils::InsertAt(room.data(), static_cast<short>(c), 'x');
  UStringUtils::RemoveChar(room.data(), c);
  FUZZ_CHECK(std::strlen(room.data()) <= edited.size() + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const int room = input.ConsumeIntegralInRange(0, 64);
  const char c = input.ConsumeIntegral<char>();
  const std::string find = input.ConsumeRandomLengthString(16);
  // Must come last, as it takes all the input that is left.
  const std::string text = input.ConsumeRemainingBytesAsString();
  CheckConversions(text, room);
  CheckSearches(text, find, c);
  return 0;
}
