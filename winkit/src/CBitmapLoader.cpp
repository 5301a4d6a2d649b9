/*
 * Loads a bitmap from a module's resources or from a picture file and gives out its size, colour
 * format and pixels. A file is read into global memory and decoded through a stream into an
 * IPicture, which then owns the bitmap; a resource bitmap belongs to the loader itself. Both Load
 * methods detach the old bitmap first.
 */
#include "winkit/CBitmapLoader.h"

#include <fstream>
#include <limits>
#include <new>

#include "olepicture/OlePicture.h"
#include "win32/Resource.h"

namespace {

// The whole file in a new movable block; null when it cannot be read, is empty or is too large
// for the decoder's size.
HGLOBAL ReadWhole(const char* file) {
  // Opened at its end, the stream's first position is the file size.
  std::ifstream stream(file, std::ios::binary | std::ios::ate);
  if (!stream) return nullptr;
  const std::streamoff size = stream.tellg();
  if (size <= 0 || size > std::numeric_limits<LONG>::max()) return nullptr;
  // CreateStreamOnHGlobal needs a movable block.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(size));
  if (!memory) return nullptr;
  stream.seekg(0);
  const bool read = stream.read(static_cast<char*>(GlobalLock(memory)), size).good();
  GlobalUnlock(memory);
  if (read) return memory;
  GlobalFree(memory);
  return nullptr;
}

// The picture decoded from the block, which goes with the stream over it; null when it holds no
// picture.
IPicture* Decode(HGLOBAL memory) {
  IStream* stream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
    GlobalFree(memory);
    return nullptr;
  }
  IPicture* picture = nullptr;
  OleLoadPicture(stream, static_cast<LONG>(GlobalSize(memory)), FALSE, IID_IPicture, reinterpret_cast<void**>(&picture));
  // The stream frees the block with its last reference, so from here on the memory must not be
  // touched.
  stream->Release();
  return picture;
}

}  // namespace

CBitmapLoader::CBitmapLoader() = default;

CBitmapLoader::~CBitmapLoader() { CBitmapLoader::Detach(); }

bool CBitmapLoader::Load(const char* module, unsigned short id) {
  Detach();
  // A null module name means the running program.
  const HMODULE found = module ? GetModuleHandleA(module) : GetModuleHandleA(nullptr);
  if (module && !found) return false;
  mBitmap = LoadBitmapA(found, MAKEINTRESOURCE(id));
  return mBitmap != nullptr;
}

bool CBitmapLoader::Load(const char* file) {
  Detach();
  HGLOBAL memory = file ? ReadWhole(file) : nullptr;
  mPicture = memory ? Decode(memory) : nullptr;
  OLE_HANDLE handle = 0;
  if (!mPicture || FAILED(mPicture->get_Handle(&handle))) return false;
  mBitmap = reinterpret_cast<HBITMAP>(handle);
  BITMAP description{};
  // A picture can also hold an icon or a metafile, so the load counts only when the handle can be
  // described as a bitmap.
  return Describe(&description);
}

void CBitmapLoader::Detach() {
  // With a picture the bitmap goes when the picture is released, and deleting it here too would
  // free it twice.
  if (mPicture) {
    mPicture->Release();
    mPicture = nullptr;
  } else if (mBitmap) {
    DeleteObject(mBitmap);
  }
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
  // Negative means top row first, the order in which GetBitmapBits delivers the rows: a bitmap 480
  // high gives -480.
  return Describe(&description) ? -description.bmHeight : 0;
}

EColorFormat CBitmapLoader::GetColor() {
  DIBSECTION section{};
  // GetObjectA fills the whole DIBSECTION only for a DIB section. For a device bitmap it returns
  // the smaller size of a BITMAP, and the masks stay zero.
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
  // The caller owns the returned array and frees it with delete[].
  auto* data = new (std::nothrow) unsigned char[size];
  if (data && GetBitmapBits(mBitmap, size, data) == size) return data;
  delete[] data;
  return nullptr;
}
