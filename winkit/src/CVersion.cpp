/*
 * Reads the four version numbers from a file's version resource and prints them as dotted text.
 * When the resource is missing or too short, the constructor returns without setting them.
 */
#include "winkit/CVersion.h"

#include <cstdio>
#include <vector>

#include "enginebase/UStringBuffer.h"
#include "win32/Version.h"

namespace {
constexpr unsigned short kTextSize = 128;
}

CVersion::CVersion(const char* file) {
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeA(file, &handle);
  if (size == 0) return;
  std::vector<unsigned char> block(size);
  LPVOID value = nullptr;
  UINT length = 0;
  if (!GetFileVersionInfoA(file, handle, size, block.data()) ||
      !VerQueryValueA(block.data(), "\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO))
    return;
  // info points into block, so the numbers are copied out before block is destroyed.
  const auto* info = static_cast<const VS_FIXEDFILEINFO*>(value);
  // Each 32-bit half packs two 16-bit numbers: 0x000A0003 is major 10, minor 3.
  mMajor = static_cast<unsigned short>(info->dwFileVersionMS >> 16);
  mMinor = static_cast<unsigned short>(info->dwFileVersionMS & 0xFFFF);
  mBuild = static_cast<unsigned short>(info->dwFileVersionLS >> 16);
  mRevision = static_cast<unsigned short>(info->dwFileVersionLS & 0xFFFF);
}

char* CVersion::GetVersionText() const {
  char* text = UStringBuffer::Reserve(kTextSize);
  std::snprintf(text, kTextSize, "%d.%d.%d.%d", mMajor, mMinor, mBuild, mRevision);
  return text;
}

char* CVersion::GetSimpleVersionText() const {
  char* text = UStringBuffer::Reserve(kTextSize);
  std::snprintf(text, kTextSize, "%d.%d.%d", mMajor, mMinor, mBuild);
  return text;
}
