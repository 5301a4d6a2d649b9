#include "enginebase/UStringBuffer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "win32/CodePage.h"

namespace {

struct Ring {
  alignas(8) char bytes[UStringBuffer::kSize] = {};
  std::size_t next = 0;
};

// Constant-initialised per thread: no static-initialisation order to respect.
Ring& ThreadRing() {
  thread_local Ring ring;
  return ring;
}

struct Block {
  char* data;
  std::size_t size;
};

Block Take(std::size_t size) {
  size = std::min(size, UStringBuffer::kSize);
  return {UStringBuffer::Reserve(size), size};
}

// Starts the block at an even address so that it can hold UTF-16 units.
WCHAR* WideStart(Block& block) {
  const std::size_t skip = reinterpret_cast<std::uintptr_t>(block.data) & 1;
  block.data += skip;
  block.size -= skip;
  return reinterpret_cast<WCHAR*>(block.data);
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// room >= 1 units. UTF-8 never needs more UTF-16 units than bytes, so a prefix of room - 1 bytes
// always fits; the cut moves back to the start of a character.
void ConvertToWide(const char* text, WCHAR* out, std::size_t room) {
  std::fill(out, out + room, WCHAR{0});
  std::size_t cut = std::min(std::strlen(text), room - 1);
  if (text[cut] != '\0')
    while (cut > 0 && IsContinuationByte(text[cut])) --cut;
  MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(cut), out, static_cast<int>(room - 1));
}

bool IsHighSurrogate(WCHAR unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(WCHAR unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// room >= 1 bytes. Converts character by character so that a text that does not fit is cut whole
// characters at a time and stays NUL-terminated.
void ConvertToMultiByte(const WCHAR* text, char* out, std::size_t room) {
  std::fill(out, out + room, '\0');
  std::size_t used = 0;
  for (std::size_t i = 0; text[i];) {
    const int units = IsHighSurrogate(text[i]) && IsLowSurrogate(text[i + 1]) ? 2 : 1;
    char piece[4];
    const int n =
        WideCharToMultiByte(CP_ACP, 0, text + i, units, piece, sizeof piece, nullptr, nullptr);
    if (used + n + 1 > room) break;
    std::memcpy(out + used, piece, n);
    used += n;
    i += units;
  }
}

// The source may itself be a scratch text that the new block overlaps once the ring wraps.
char* CopyIntoRing(const char* text, std::size_t length, std::size_t reserve) {
  const Block block = Take(reserve);
  const std::size_t kept = std::min(length, block.size - 1);
  std::memmove(block.data, text, kept);
  std::memset(block.data + kept, 0, block.size - kept);
  return block.data;
}

}  // namespace

char* UStringBuffer::Reserve(std::size_t size) {
  Ring& ring = ThreadRing();
  size = std::min(size, kSize);
  if (ring.next + size < kSize) {
    char* block = ring.bytes + ring.next;
    ring.next += size;
    return block;
  }
  ring.next = size;
  return ring.bytes;
}

char* UStringBuffer::Text(const char* text) {
  const std::size_t length = std::strlen(text);
  return CopyIntoRing(text, length, length + 2);
}

char* UStringBuffer::Text(const char* text, unsigned int n) {
  return CopyIntoRing(text, strnlen(text, n), static_cast<std::size_t>(n) + 2);
}

char* UStringBuffer::Text(int value) {
  const Block block = Take(128);
  std::snprintf(block.data, block.size, "%d", value);
  return block.data;
}

// Conversions are built outside the ring first, for the same reason.
WCHAR* UStringBuffer::ToWide(const char* text) {
  Block block = Take((std::strlen(text) + 1) * sizeof(WCHAR) + 1);
  WCHAR* out = WideStart(block);
  const std::size_t room = block.size / sizeof(WCHAR);
  std::vector<WCHAR> wide(room);
  ConvertToWide(text, wide.data(), room);
  std::memcpy(out, wide.data(), room * sizeof(WCHAR));
  return out;
}

char* UStringBuffer::ToMultiByte(const WCHAR* text) {
  // Measured: a UTF-8 text can need up to three bytes per UTF-16 unit.
  const int needed = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  const std::size_t reserve = static_cast<std::size_t>(std::max(needed, 1)) + 1;
  std::vector<char> narrow(std::min(reserve, kSize));
  ConvertToMultiByte(text, narrow.data(), narrow.size());
  return CopyIntoRing(narrow.data(), std::strlen(narrow.data()), reserve);
}

void UStringBuffer::ToWide(const char* text, WCHAR* out) {
  ConvertToWide(text, out, std::strlen(text) + 1);
}

void UStringBuffer::ToMultiByte(const WCHAR* text, char* out) {
  ConvertToMultiByte(text, out, WideLength(text) + 2);
}
