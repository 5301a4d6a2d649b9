#include "winkit/CBitmapLoader.h"

#include <fstream>
#include <iterator>
#include <new>
#include <vector>

#include "olepicture/CPicture.h"
#include "win32/Resource.h"

CBitmapLoader::CBitmapLoader() = default;

CBitmapLoader::~CBitmapLoader() { CBitmapLoader::Detach(); }

bool CBitmapLoader::Load(const char* module, unsigned short id) {
  Detach();
  const HMODULE found = module ? GetModuleHandleA(module) : GetModuleHandleA(nullptr);
  if (module && !found) return false;
  mBitmap = LoadBitmapA(found, MAKEINTRESOURCE(id));
  return mBitmap != nullptr;
}

bool CBitmapLoader::Load(const char* file) {
  Detach();
  if (!file) return false;
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return false;
  const std::vector<char> bytes((std::istreambuf_iterator<char>(stream)), {});
  if (bytes.empty()) return false;
  mPicture = CPicture::Load(bytes.data(), bytes.size());
  if (!mPicture) return false;
  mBitmap = mPicture->Bitmap();
  BITMAP description{};
  return Describe(&description);
}

void CBitmapLoader::Detach() {
  if (mPicture)
    mPicture.reset();
  else if (mBitmap)
    DeleteObject(mBitmap);
  mBitmap = nullptr;
}

bool CBitmapLoader::Describe(BITMAP* description) const {
  return mBitmap && GetObjectA(mBitmap, sizeof(BITMAP), description) != 0;
}

int CBitmapLoader::GetWidth() {
  BITMAP description{};
  return Describe(&description) ? description.bmWidth : 0;
}

int CBitmapLoader::GetHeight() {
  BITMAP description{};
  return Describe(&description) ? -description.bmHeight : 0;
}

EColorFormat CBitmapLoader::GetColor() {
  DIBSECTION section{};
  const int described = mBitmap ? GetObjectA(mBitmap, sizeof section, &section) : 0;
  if (described == 0) return EColorFormat{};
  switch (section.dsBm.bmBitsPixel) {
    case 8: return kRgb8;
    case 16:
      // A device bitmap tells no masks: it is 5-5-5.
      return described == static_cast<int>(sizeof section) && section.dsBitfields[0] == 0xF800 ? kRgb565 : kRgb555;
    case 24: return kRgb24;
    case 32: return kRgb32;
    default: return EColorFormat{};
  }
}

unsigned char* CBitmapLoader::GetData() {
  BITMAP description{};
  if (!Describe(&description)) return nullptr;
  const LONG size = description.bmWidthBytes * description.bmHeight;
  auto* data = new (std::nothrow) unsigned char[size];
  if (data && GetBitmapBits(mBitmap, size, data) == size) return data;
  delete[] data;
  return nullptr;
}
