/*
 * Keeps text in a std::string behind an interface that counts in int, where assigning or comparing
 * null text means the empty string. Lengths for the substring methods go through Clamp, so an
 * oversized request yields a shorter piece, while the searches answer -1 for a start outside the
 * text. GetBuffer and ReleaseBuffer belong together: one hands out the raw storage, the other then
 * sets the length to what was written.
 */
#include "mfc/CString.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

int Sign(int value) { return (value > 0) - (value < 0); }

// Tests the sign before the cast, since a negative int would turn into a huge size_t. With a limit
// of 10, -3 gives 0 and 25 gives 10.
std::size_t Clamp(int value, std::size_t limit) {
  return value <= 0 ? 0 : std::min(static_cast<std::size_t>(value), limit);
}

}  // namespace

CString::CString(const char* text) : mText(text ? text : "") {}

// The strlen cap prevents reading past the terminator, so text must be null-terminated even when
// length is smaller.
CString::CString(const char* text, int length)
    : mText(text ? std::string(text, Clamp(length, std::strlen(text))) : "") {}

CString& CString::operator=(const char* text) {
  mText = text ? text : "";
  return *this;
}

CString& CString::operator+=(const char* text) {
  if (text) mText += text;
  return *this;
}

CString& CString::operator+=(char c) {
  mText += c;
  return *this;
}

// Formats twice: the first pass only measures, the second writes. The measuring pass uses up its
// va_list, hence the copy. A zero or failed measurement leaves the string empty.
void CString::Format(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  va_list measure;
  va_copy(measure, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, arguments);
  va_end(arguments);
  mText = std::move(text);  // the arguments may have pointed into the old text
}

char* CString::GetBuffer(int minLength) {
  if (minLength > GetLength()) mText.resize(static_cast<std::size_t>(minLength));
  return mText.data();
}

// A negative length cuts at the first null character: after GetBuffer(10) and writing "abc", the
// length becomes 3. Other lengths can only shorten the text.
void CString::ReleaseBuffer(int newLength) {
  mText.resize(newLength < 0 ? std::strlen(mText.c_str()) : Clamp(newLength, mText.size()));
}

int CString::Find(char c, int start) const {
  if (start < 0 || start > GetLength()) return -1;
  const std::size_t found = mText.find(c, static_cast<std::size_t>(start));
  return found == std::string::npos ? -1 : static_cast<int>(found);
}

int CString::Find(const char* text, int start) const {
  if (!text || start < 0 || start > GetLength()) return -1;
  const std::size_t found = mText.find(text, static_cast<std::size_t>(start));
  return found == std::string::npos ? -1 : static_cast<int>(found);
}

int CString::ReverseFind(char c) const {
  const std::size_t found = mText.rfind(c);
  return found == std::string::npos ? -1 : static_cast<int>(found);
}

CString CString::Left(int count) const { return CString(mText.c_str(), count); }

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

// Start is clamped first, so the subtraction cannot wrap. On "hello", Mid(3, 10) takes 2
// characters, "lo".
CString CString::Mid(int first, int count) const {
  const std::size_t start = Clamp(first, mText.size());
  CString part;
  part.mText = mText.substr(start, Clamp(count, mText.size() - start));
  return part;
}

CString CString::Right(int count) const {
  const std::size_t n = Clamp(count, mText.size());
  return Mid(static_cast<int>(mText.size() - n));
}

void CString::MakeLower() { std::transform(mText.begin(), mText.end(), mText.begin(), Lower); }

void CString::MakeUpper() { std::transform(mText.begin(), mText.end(), mText.begin(), Upper); }

int CString::Compare(const char* text) const { return Sign(std::strcmp(mText.c_str(), text ? text : "")); }

// Compares unsigned bytes, so those above 127 sort after ASCII.
int CString::CompareNoCase(const char* text) const {
  const unsigned char* a = reinterpret_cast<const unsigned char*>(mText.c_str());
  const unsigned char* b = reinterpret_cast<const unsigned char*>(text ? text : "");
  for (;; ++a, ++b) {
    const int x = static_cast<unsigned char>(Lower(static_cast<char>(*a)));
    const int y = static_cast<unsigned char>(Lower(static_cast<char>(*b)));
    if (x != y || !x) return Sign(x - y);
  }
}
