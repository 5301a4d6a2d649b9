/*
 * Static overloads whose argument type picks the width: SwapData returns the reversed value, Swap
 * changes the caller's variable in place.
 */
#pragma once
// Byte-order reversal of integers and floating-point variables.
#include "win32/Types.h"

class UByteSwapper {
 public:
  UByteSwapper() = delete;

  static LONG SwapData(LONG value);
  static ULONG SwapData(ULONG value);
  static short SwapData(short value);
  static unsigned short SwapData(unsigned short value);

  static void Swap(short& value);
  static void Swap(unsigned short& value);
  static void Swap(LONG& value);
  static void Swap(ULONG& value);
  // Floating point has no by-value form: reversed bytes can form a signalling NaN, which returning
  // by value may alter.
  static void Swap(float& value);
  static void Swap(double& value);
};
