/*
 * Turns values into a byte stream and back. The typed overloads all end in the raw Save and Load,
 * which pass each byte through a substitution table or its inverse. Integers are stored
 * big-endian, float and double little-endian, and handles and texts are preceded by a four-byte
 * count. Loading moves one read offset through the bytes, and values must be loaded in the order
 * and with the types they were saved. Once the storage has failed, raw loads deliver zeros, so
 * callers can read on and check for failure at the end.
 */
#include "enginebase/CPersistStorage.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "enginebase/UStringUtils.h"

namespace {

using Table = std::array<unsigned char, 256>;

// Part of the stream format: a stream can only be read with the table it was written with.
constexpr Table kSaveLookup = {
    0xCC, 0x21, 0xA6, 0x1B, 0xB6, 0xA9, 0xFA, 0xB3, 0x65, 0xA0, 0x2A, 0x71, 0x13, 0x3A, 0xC9, 0x38,
    0x9F, 0x88, 0x47, 0x44, 0x74, 0x3B, 0x69, 0x6C, 0x0A, 0x2B, 0x6B, 0x04, 0xBD, 0xC7, 0x19, 0x2F,
    0xA7, 0x4C, 0x29, 0x32, 0x49, 0xB7, 0x1F, 0x7F, 0x14, 0xA4, 0xF6, 0x9E, 0xFC, 0xB1, 0x1C, 0xD3,
    0xED, 0x9C, 0x3C, 0x80, 0xE2, 0xF7, 0xE9, 0xAE, 0x51, 0x7D, 0x34, 0x9A, 0x41, 0x35, 0x1E, 0x98,
    0x15, 0xE3, 0xE4, 0x4F, 0xC3, 0xFB, 0x56, 0x0D, 0xC1, 0xEB, 0x7B, 0x78, 0xEE, 0x52, 0x95, 0x63,
    0x12, 0x30, 0x72, 0xD5, 0x2E, 0xDE, 0xE5, 0x4D, 0x7E, 0xCE, 0xB9, 0xF8, 0x8D, 0x93, 0xA2, 0xA8,
    0x09, 0xE6, 0x17, 0x8E, 0x4B, 0x8A, 0x3D, 0x05, 0x9B, 0x64, 0x39, 0xC2, 0x5B, 0x89, 0x5D, 0x2C,
    0x24, 0x3F, 0x27, 0x6D, 0xE1, 0xB8, 0xF1, 0x61, 0xDB, 0x8F, 0x58, 0x16, 0x07, 0x6E, 0xA5, 0x1D,
    0x85, 0x97, 0xEA, 0x03, 0x43, 0xEF, 0x42, 0xB5, 0x68, 0xDF, 0x8B, 0xD2, 0x66, 0x0C, 0xBC, 0xC8,
    0x83, 0x76, 0x60, 0xF9, 0x59, 0x25, 0x08, 0x5E, 0x28, 0x0F, 0x02, 0x90, 0xD4, 0x20, 0x36, 0xBB,
    0x4E, 0x62, 0x10, 0x54, 0x7C, 0xFE, 0xAD, 0x67, 0xFD, 0x26, 0x79, 0xE8, 0x55, 0x0E, 0xF0, 0x84,
    0xC5, 0x31, 0x23, 0xD9, 0x40, 0x9D, 0x37, 0xDD, 0xD8, 0x46, 0xD7, 0x75, 0xDC, 0x5F, 0x18, 0xA1,
    0x0B, 0xF2, 0xD0, 0x77, 0xAB, 0x5C, 0xF4, 0xE0, 0xC4, 0xBA, 0xFF, 0xAA, 0x57, 0xD1, 0xEC, 0x70,
    0xCB, 0xB2, 0xB0, 0xCF, 0x00, 0xBE, 0x1A, 0xE7, 0x86, 0xAF, 0x92, 0x2D, 0x73, 0xF5, 0x8C, 0x3E,
    0x96, 0x4A, 0x33, 0xBF, 0xC0, 0xCA, 0x91, 0x99, 0x50, 0xF3, 0x06, 0xAC, 0xCD, 0x7A, 0x48, 0x94,
    0xDA, 0x6A, 0xA3, 0xC6, 0x6F, 0x5A, 0x53, 0x82, 0xD6, 0x11, 0x22, 0x01, 0xB4, 0x45, 0x87, 0x81,
};

// Swaps index and value: where the table maps 5 to 9, the inverse maps 9 to 5. This works only for
// a permutation, since a repeated value would overwrite one slot and leave another at 0.
constexpr Table Inverse(const Table& table) {
  Table inverse{};
  for (int i = 0; i < 256; ++i) inverse[table[i]] = static_cast<unsigned char>(i);
  return inverse;
}

// Built by the compiler: no load-time initialisation whose order could matter.
constexpr Table kLoadLookup = Inverse(kSaveLookup);

// With 256 slots and 256 possible values, the absence of a repeat already proves that every value
// occurs.
constexpr bool IsPermutation(const Table& table) {
  std::array<bool, 256> seen{};
  for (unsigned char value : table) {
    if (seen[value]) return false;
    seen[value] = true;
  }
  return true;
}
static_assert(IsPermutation(kSaveLookup), "the substitution table must be reversible");

}  // namespace

// Takes sizes from 1 to 8. For 0x1234 with size 2, big-endian uses the shifts 8 and 0 and gives 12
// 34; little-endian uses 0 and 8 and gives 34 12. The substitution comes afterwards.
void CPersistStorage::SaveBits(ULONGLONG bits, int size, EByteOrder order) {
  unsigned char bytes[8] = {};
  for (int i = 0; i < size; ++i) {
    const int shift = 8 * (order == kBigEndian ? size - 1 - i : i);
    bytes[i] = static_cast<unsigned char>(bits >> shift);
  }
  Save(bytes, static_cast<ULONG>(size));
}

// The buffer needs no initial value: a failed raw Load fills it with zeros, so every number read
// after a failure is 0.
ULONGLONG CPersistStorage::LoadBits(int size, EByteOrder order) {
  unsigned char bytes[8];
  Load(bytes, static_cast<ULONG>(size));
  ULONGLONG bits = 0;
  for (int i = 0; i < size; ++i) {
    const int shift = 8 * (order == kBigEndian ? size - 1 - i : i);
    bits |= static_cast<ULONGLONG>(bytes[i]) << shift;
  }
  return bits;
}

void CPersistStorage::Save(const CHandle& handle) {
  Save(handle.GetSize());
  Save(handle.GetBuffer(), handle.GetSize());
}

// The count includes the terminating zero: "abc" is stored as the count 4 followed by four bytes.
void CPersistStorage::Save(const char* text) {
  const auto count = static_cast<ULONG>(UStringUtils::strlen(text) + 1);
  Save(count);
  Save(reinterpret_cast<const unsigned char*>(text), count);
}

// The bit pattern is stored, not a rounded or printed value, so each number comes back exactly.
void CPersistStorage::Save(float value) { SaveBits(std::bit_cast<DWORD>(value), 4, kLittleEndian); }

void CPersistStorage::Save(double value) {
  SaveBits(std::bit_cast<ULONGLONG>(value), 8, kLittleEndian);
}

void CPersistStorage::Save(LONG value) { SaveBits(static_cast<ULONG>(value), 4, kBigEndian); }
void CPersistStorage::Save(ULONG value) { SaveBits(value, 4, kBigEndian); }
void CPersistStorage::Save(short value) { SaveBits(static_cast<USHORT>(value), 2, kBigEndian); }
void CPersistStorage::Save(unsigned short value) { SaveBits(value, 2, kBigEndian); }
void CPersistStorage::Save(bool value) { SaveBits(value ? 1 : 0, 1, kBigEndian); }
void CPersistStorage::Save(char value) {
  SaveBits(static_cast<unsigned char>(value), 1, kBigEndian);
}
void CPersistStorage::Save(unsigned char value) { SaveBits(value, 1, kBigEndian); }

// The bytes are substituted in the stored copy, which leaves the caller's data unchanged. The
// pointer is fetched after Append, when the new bytes exist.
void CPersistStorage::Save(const unsigned char* data, ULONG count) {
  const ULONG start = mBytes.GetSize();
  mBytes.Append(data, count);
  unsigned char* stored = mBytes.GetPtr(start);
  for (ULONG i = 0; i < count; ++i) stored[i] = kSaveLookup[stored[i]];
}

// The first read starts at the beginning; later ones continue where the last stopped, unless a
// restart is asked for.
void CPersistStorage::ResetLoad(bool restart) {
  if (!mReading || restart) {
    mReadOffset = 0;
    mReading = true;
  }
}

// SetData may leave the read position beyond shorter new bytes.
ULONG CPersistStorage::Remaining() {
  // Starting the read here means that Skip and the raw Load get a valid offset just by asking what
  // remains.
  ResetLoad(false);
  const ULONG size = mBytes.GetSize();
  return size > mReadOffset ? size - mReadOffset : 0;
}

// Clamping keeps the offset from passing the end. The right side of += is evaluated first, so an
// offset reset inside Remaining is already in place when the count is added.
void CPersistStorage::Skip(ULONG count) { mReadOffset += std::min(count, Remaining()); }

// The count is checked against the remaining bytes before memory is allocated, so a damaged count
// cannot ask for a huge block. On failure the handle is allocated with size 0.
void CPersistStorage::Load(CHandle& handle) {
  ULONG count = 0;
  Load(count);
  if (count > Remaining()) {
    SetFailed();
    count = 0;
  }
  handle.Allocate(count, true);
  Load(handle.GetBuffer(), count);
}

void CPersistStorage::Load(LONG* value) { Load(*value); }

// Cuts the text to the capacity but consumes all of it, so the next value is read from the right
// place. With a stored count of 6 for "hello" and a capacity of 4, three characters are kept,
// three bytes are skipped and the result is "hel". A capacity of 0 leaves the buffer untouched.
void CPersistStorage::Load(char* text, ULONG capacity) {
  ULONG count = 0;
  Load(count);
  if (count > Remaining()) {
    SetFailed();
    count = 0;
  }
  if (capacity == 0) {
    Skip(count);
    return;
  }
  const ULONG kept = std::min(count, capacity - 1);
  Load(reinterpret_cast<unsigned char*>(text), kept);
  Skip(count - kept);
  text[kept] = '\0';
}

void CPersistStorage::Load(float& value) {
  value = std::bit_cast<float>(static_cast<DWORD>(LoadBits(4, kLittleEndian)));
}

void CPersistStorage::Load(double& value) {
  value = std::bit_cast<double>(LoadBits(8, kLittleEndian));
}

void CPersistStorage::Load(LONG& value) { value = static_cast<LONG>(LoadBits(4, kBigEndian)); }
void CPersistStorage::Load(ULONG& value) { value = static_cast<ULONG>(LoadBits(4, kBigEndian)); }
void CPersistStorage::Load(short& value) { value = static_cast<short>(LoadBits(2, kBigEndian)); }
void CPersistStorage::Load(unsigned short& value) {
  value = static_cast<unsigned short>(LoadBits(2, kBigEndian));
}
void CPersistStorage::Load(bool& value) { value = LoadBits(1, kBigEndian) != 0; }
void CPersistStorage::Load(char& value) { value = static_cast<char>(LoadBits(1, kBigEndian)); }
void CPersistStorage::Load(unsigned char& value) {
  value = static_cast<unsigned char>(LoadBits(1, kBigEndian));
}

// All or nothing: when too few bytes remain, none are delivered, the target is zeroed and the
// offset goes to the end. The count is tested before memset because an empty target may come with
// a null pointer.
void CPersistStorage::Load(unsigned char* data, ULONG count) {
  if (mFailed || count > Remaining()) {
    SetFailed();
    mReadOffset = mBytes.GetSize();
    if (count) std::memset(data, 0, count);
    return;
  }
  const unsigned char* stored = mBytes.GetPtr(mReadOffset);
  for (ULONG i = 0; i < count; ++i) data[i] = kLoadLookup[stored[i]];
  mReadOffset += count;
}

// Each successful call must be matched by one LeaveRecord; a refused call leaves the depth as it
// was.
bool CPersistStorage::EnterRecord() {
  if (IsNestingFull()) {
    SetFailed();
    return false;
  }
  ++mNesting;
  return true;
}

// Hands out the bytes in their substituted form, which is also the form SetData takes. The buffer
// still belongs to the storage.
unsigned char* CPersistStorage::GetData(ULONG& count) {
  count = mBytes.GetSize();
  return mBytes.GetBuffer();
}

// The bytes are appended without another substitution. Data beyond the maximum size leaves the
// storage empty and failed. The read offset is not rewound here.
void CPersistStorage::SetData(const unsigned char* data, ULONG count) {
  mBytes.Clean();
  if (count > CHandle::kMaxSize) {
    SetFailed();
    return;
  }
  mBytes.Append(data, count);
}
