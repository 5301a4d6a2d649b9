/*
 * Reverses the byte order of integers and floating-point values, either returning the result or
 * changing the variable in place. The overloads share one template, so the size of the argument's
 * type decides how many bytes turn round: the short 0x1234 becomes 0x3412.
 */
#include "enginebase/UByteSwapper.h"

#include <algorithm>
#include <cstring>

namespace {

template <typename T>
T Reversed(T value) {
  // Going through a byte array with memcpy lets the same code serve float and double, whose bits
  // cannot be shifted, without breaking the aliasing rules.
  unsigned char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  std::reverse(bytes, bytes + sizeof(T));
  std::memcpy(&value, bytes, sizeof(T));
  return value;
}

}  // namespace

LONG UByteSwapper::SwapData(LONG value) { return Reversed(value); }
ULONG UByteSwapper::SwapData(ULONG value) { return Reversed(value); }
short UByteSwapper::SwapData(short value) { return Reversed(value); }
unsigned short UByteSwapper::SwapData(unsigned short value) { return Reversed(value); }

void UByteSwapper::Swap(short& value) { value = Reversed(value); }
void UByteSwapper::Swap(unsigned short& value) { value = Reversed(value); }
void UByteSwapper::Swap(LONG& value) { value = Reversed(value); }
void UByteSwapper::Swap(ULONG& value) { value = Reversed(value); }
void UByteSwapper::Swap(float& value) { value = Reversed(value); }
void UByteSwapper::Swap(double& value) { value = Reversed(value); }
