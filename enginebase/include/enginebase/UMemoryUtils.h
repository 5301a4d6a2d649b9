#pragma once
// Copies of fixed-size blocks. Every function returns the destination.

class UMemoryUtils {
 public:
  UMemoryUtils() = delete;

  static void* memcpy1(void* target, const void* source);
  static void* memcpy2(void* target, const void* source);
  static void* memcpy4(void* target, const void* source);
  static void* memcpy8(void* target, const void* source);
  static void* memcpy16(void* target, const void* source);
  static void* memcpy32(void* target, const void* source);
  static void* memcpy64(void* target, const void* source);
  static void* memcpy128(void* target, const void* source);
  static void* memcpy256(void* target, const void* source);
  static void* memcpy512(void* target, const void* source);
  static void* memcpy1024(void* target, const void* source);

  // Whole 1,024-byte blocks, then the rest; returns where the rest was copied to
  // (target + 1,024 per whole block).
  static void* fastmemcpy(void* target, const void* source, int n);
};
