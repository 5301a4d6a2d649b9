#pragma once
// A bitmap of the resources split into frames of equal width side by side, drawn through a clip
// region that leaves out the pixels of the first frame that have the colour of its top-left
// pixel: every frame shares that outline.
#include "mfc/CDC.h"
#include "mfc/CGdiObject.h"

class CWnd;

class CSkinObject {
 public:
  CSkinObject() = default;
  CSkinObject(const CSkinObject&) = delete;
  CSkinObject& operator=(const CSkinObject&) = delete;
  virtual ~CSkinObject() = default;

  // Another id drops the bitmap and region and loads the new one.
  void SetBitmapId(UINT id);
  UINT GetBitmapId() const { return mBitmapId; }
  // Loads the bitmap when it is not loaded yet; whether a region exists.
  bool Load();
  // The frames' size and region from the bitmap, which is kept in the memory DC. Only when no
  // region exists yet.
  virtual void LoadImage(CBitmap& bitmap);
  // Bytes per pixel of a depth: 8 → 1, 15 and 16 → 2, 24 → 3, 32 → 4, else 0.
  static int GetPixelSize(int bitsPerPixel);
  // Copies through the region, placed at the destination's origin; nothing without both DCs.
  void TransparentBitBlt(CDC* destination, int x, int y, int width, int height, CDC* source, int sourceX, int sourceY);
  // Gives the window a copy of the clip region, so that it takes the bitmap's shape; nothing
  // without a window or a region.
  void ShapeWindow(CWnd& window);

  ULONG GetWidth() const { return mFrameWidth; }
  ULONG GetHeight() const { return mHeight; }
  CRgn& GetRegion() { return mRegion; }
  CDC& GetMemoryDc() { return mMemoryDc; }

 protected:
  USHORT mFrameCount = 1;

 private:
  UINT mBitmapId = 0;
  CRgn mRegion;
  CDC mMemoryDc;
  CBitmap mBitmap;  // selected into the memory DC while it is loaded
  ULONG mFrameWidth = 0;
  ULONG mHeight = 0;
};
