#pragma once
// The C string functions as the system calls them. Text is UTF-8: searches never match inside a
// multibyte character (a continuation byte never matches).
#include <cstddef>

class UStringUtils {
 public:
  UStringUtils() = delete;

  static void strcpy(char* target, const char* source);
  static char* strncpy(char* target, const char* source, std::size_t n);
  static char* strcat(char* target, const char* source);
  static char* strncat(char* target, const char* source, std::size_t n);
  static int strncmp(const char* a, const char* b, std::size_t n);
  // -1 when either text is null.
  static int strcmp(const char* a, const char* b);
  // Length in bytes.
  static std::size_t strlen(const char* text);
  static char* strstr(const char* text, const char* find);
  static char* strchr(const char* text, char c);
  static char* strrchr(const char* text, char c);

  // out[0] = byte length of in (modulo 256), then in with its NUL.
  static void CtoPascal(unsigned char* out, const char* in);
  // Inserts c before position pos (pos equal to the length appends); the caller provides room for
  // one more byte. A position outside the text changes nothing.
  static void InsertAt(char* text, short pos, char c);
  static void RemoveChar(char* text, char c);
};
