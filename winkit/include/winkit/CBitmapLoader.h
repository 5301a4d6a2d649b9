#pragma once
// Reads a picture file (through the system's picture decoder: BMP, JPEG, PNG, GIF, TIFF, icons)
// or a bitmap resource into a bitmap, and describes it.
#include "enginebase/EColorFormat.h"
#include "win32/Bitmap.h"

struct IPicture;

class CBitmapLoader {
 public:
  CBitmapLoader();
  CBitmapLoader(const CBitmapLoader&) = delete;
  CBitmapLoader& operator=(const CBitmapLoader&) = delete;
  // Detaches.
  virtual ~CBitmapLoader();

  // The bitmap resource `id` of the loaded module named `module` (null: the program itself),
  // after Detach; true when one was found.
  virtual bool Load(const char* module, unsigned short id);
  // The picture file at `file`, after Detach: read whole into movable memory, decoded from a
  // stream over it (OleLoadPicture, the stream freeing the memory), the picture's bitmap taken.
  // False when it cannot be read, is empty or holds no picture the decoder reads.
  virtual bool Load(const char* file);
  // Lets go of the bitmap: a picture's goes with the picture, a resource's is deleted.
  virtual void Detach();
  // The bitmap's width; 0 without one.
  virtual int GetWidth();
  // Minus the bitmap's height (the rows of GetData are top-down); 0 without one.
  virtual int GetHeight();
  virtual HBITMAP GetBitmap() { return mBitmap; }
  // The bitmap's format: 8 bits kRgb8, 16 kRgb565 (red mask 0xF800) or kRgb555, 24 kRgb24, 32
  // kRgb32; 0 for any other or without a bitmap.
  virtual EColorFormat GetColor();
  // A copy of the bitmap's pixels that the caller frees with delete[]; null without a bitmap.
  virtual unsigned char* GetData();

 protected:
  // The bitmap's description; false without a bitmap.
  bool Describe(BITMAP* description) const;

 private:
  HBITMAP mBitmap = nullptr;
  IPicture* mPicture = nullptr;  // one reference; the owner of mBitmap for a picture file
};
