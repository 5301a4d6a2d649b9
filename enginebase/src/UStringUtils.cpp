/*
 * Wraps the C string functions for UTF-8 text and adds a few edits in place. Comparison and
 * copying work on plain bytes, while the searches refuse a needle that begins in the middle of a
 * character. Buffers belong to the caller, who must provide enough room.
 */
#include "enginebase/UStringUtils.h"

#include <cstring>

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx, 0x80 to 0xBF.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

void UStringUtils::strcpy(char* target, const char* source) { std::strcpy(target, source); }

char* UStringUtils::strncpy(char* target, const char* source, std::size_t n) {
  // As in the standard function, a source of n or more bytes leaves the target without a
  // terminator.
  return std::strncpy(target, source, n);
}

char* UStringUtils::strcat(char* target, const char* source) { return std::strcat(target, source); }

char* UStringUtils::strncat(char* target, const char* source, std::size_t n) {
  return std::strncat(target, source, n);
}

int UStringUtils::strncmp(const char* a, const char* b, std::size_t n) {
  return std::strncmp(a, b, n);
}

// Byte order of UTF-8 is code-point order, so the plain comparison is the multibyte one.
int UStringUtils::strcmp(const char* a, const char* b) {
  // A null on either side, or on both, counts as unequal, so two nulls do not match.
  if (!a || !b) return -1;
  return std::strcmp(a, b);
}

std::size_t UStringUtils::strlen(const char* text) { return std::strlen(text); }

// A match always starts where the needle's first byte does; only a needle that starts inside a
// character could match inside one.
char* UStringUtils::strstr(const char* text, const char* find) {
  if (IsContinuationByte(*find)) return nullptr;
  return const_cast<char*>(std::strstr(text, find));
}

char* UStringUtils::strchr(const char* text, char c) {
  if (IsContinuationByte(c)) return nullptr;
  return const_cast<char*>(std::strchr(text, c));
}

char* UStringUtils::strrchr(const char* text, char c) {
  if (IsContinuationByte(c)) return nullptr;
  return const_cast<char*>(std::strrchr(text, c));
}

void UStringUtils::CtoPascal(unsigned char* out, const char* in) {
  const std::size_t length = std::strlen(in);
  out[0] = static_cast<unsigned char>(length % 256);
  // The terminator is copied too, so out needs length + 2 bytes.
  std::memcpy(out + 1, in, length + 1);
}

void UStringUtils::InsertAt(char* text, short pos, char c) {
  const std::size_t length = std::strlen(text);
  // A position equal to the length is allowed and appends.
  if (pos < 0 || static_cast<std::size_t>(pos) > length) return;
  // The ranges overlap, hence memmove. The count includes the terminator: inserting at 1 in "abc"
  // moves 3 bytes, and the buffer needs one spare byte.
  std::memmove(text + pos + 1, text + pos, length - pos + 1);
  text[pos] = c;
}

void UStringUtils::RemoveChar(char* text, char c) {
  // The write position never passes the read position, so the text can be compacted in place.
  char* kept = text;
  for (const char* at = text; *at; ++at)
    if (*at != c) *kept++ = *at;
  *kept = '\0';
}
