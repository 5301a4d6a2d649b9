#pragma once
// The text type of the class library: an owned, NUL-terminated UTF-8 byte string. Positions and
// lengths count bytes; case operations change ASCII letters only.
#include <string>

#include "win32/Types.h"

class CString {
 public:
  CString() = default;
  CString(const char* text);  // null is the empty text
  CString(const char* text, int length);

  CString& operator=(const char* text);
  CString& operator+=(const char* text);
  CString& operator+=(const CString& text) { return *this += text.mText.c_str(); }
  CString& operator+=(char c);

  int GetLength() const { return static_cast<int>(mText.size()); }
  bool IsEmpty() const { return mText.empty(); }
  void Empty() { mText.clear(); }
  char GetAt(int index) const { return mText.at(static_cast<std::size_t>(index)); }
  char operator[](int index) const { return GetAt(index); }
  operator LPCSTR() const { return mText.c_str(); }

  // printf formatting, in the C library's current locale.
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // Room for at least minLength bytes and the NUL, to be written by C-style code; ReleaseBuffer
  // then takes the text up to the first NUL, or newLength bytes when that is not negative.
  char* GetBuffer(int minLength);
  void ReleaseBuffer(int newLength = -1);

  // Byte positions, -1 when not found (or when start lies past the end).
  int Find(char c, int start = 0) const;
  int Find(const char* text, int start = 0) const;
  int ReverseFind(char c) const;

  // Parts of the text; counts and positions outside the text are clamped to it.
  CString Left(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Right(int count) const;

  void MakeLower();
  void MakeUpper();

  // Like strcmp: below, equal to or above 0. A null text compares as the empty text.
  int Compare(const char* text) const;
  int CompareNoCase(const char* text) const;

  friend bool operator==(const CString& a, const CString& b) { return a.mText == b.mText; }
  friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
  friend bool operator<(const CString& a, const CString& b) { return a.mText < b.mText; }
  friend CString operator+(CString a, const char* b) { return a += b; }
  friend CString operator+(CString a, const CString& b) { return a += b; }
  friend CString operator+(CString a, char b) { return a += b; }
  friend CString operator+(const char* a, const CString& b) { return CString(a) += b; }

 private:
  std::string mText;
};
