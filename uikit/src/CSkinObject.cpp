/*
 * Turns a bitmap of equally wide frames into a memory DC to copy from and a region without the
 * key-coloured pixels. The region clips the drawing and can also shape a window. Its existence
 * marks the image as loaded, so Load works once and then returns early until SetBitmapId drops
 * everything for a new id.
 */
#include "uikit/CSkinObject.h"

#include "KeyedBits.h"
#include "mfc/CWnd.h"

void CSkinObject::SetBitmapId(UINT id) {
  if (id == mBitmapId) return;
  // The DC goes first, because a bitmap still selected into a DC cannot be deleted.
  mMemoryDc.DeleteDC();
  mBitmap.DeleteObject();
  mRegion.DeleteObject();
  mBitmapId = id;
  Load();
}

bool CSkinObject::Load() {
  if (!mRegion.GetSafeHandle() && mBitmapId) {
    CBitmap bitmap;
    if (bitmap.LoadBitmap(mBitmapId)) LoadImage(bitmap);
  }
  return mRegion.GetSafeHandle() != nullptr;
}

int CSkinObject::GetPixelSize(int bitsPerPixel) { return CKeyedBits::PixelSize(bitsPerPixel); }

void CSkinObject::LoadImage(CBitmap& bitmap) {
  if (mRegion.GetSafeHandle() || !bitmap.GetSafeHandle()) return;
  const CKeyedBits bits(bitmap);
  mFrameWidth = static_cast<ULONG>(bits.Width() / mFrameCount);
  mHeight = static_cast<ULONG>(bits.Height());
  mRegion.CreateRectRgn(0, 0, bits.Width(), bits.Height());
  for (int y = 0; y < bits.Height(); ++y)
    for (int x = 0; x < static_cast<int>(mFrameWidth); ++x)
      if (bits.IsKey(x, y)) CutPixel(mRegion, x, y);
  mBitmap.DeleteObject();
  // The handle moves to this object, and the caller's bitmap is empty afterwards.
  mBitmap.Attach(bitmap.Detach());
  if (!mMemoryDc.GetSafeHdc()) mMemoryDc.CreateCompatibleDC(nullptr);
  mMemoryDc.SelectObject(&mBitmap);
}

void CSkinObject::TransparentBitBlt(CDC* destination, int x, int y, int width, int height, CDC* source, int sourceX,
                                    int sourceY) {
  if (!destination || !destination->GetSafeHdc() || !source || !source->GetSafeHdc()) return;
  destination->SelectClipRgn(&mRegion);
  destination->BitBlt(x, y, width, height, source, sourceX, sourceY, SRCCOPY);
  destination->SelectClipRgn(nullptr);
}

void CSkinObject::ShapeWindow(CWnd& window) {
  if (!window.GetSafeHwnd() || !mRegion.GetSafeHandle()) return;
  CRgn copy;
  // CombineRgn needs a destination region that already exists, so an empty one is made first.
  copy.CreateRectRgn(0, 0, 0, 0);
  copy.CombineRgn(&mRegion, nullptr, RGN_COPY);
  window.SetWindowRgn(static_cast<HRGN>(copy.Detach()), TRUE);  // the window owns the copy
}
