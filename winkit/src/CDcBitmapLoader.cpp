/*
 * Loads a bitmap as its base does, then keeps a 32-bit copy of it; Detach drops both.
 */
#include "winkit/CDcBitmapLoader.h"

bool CDcBitmapLoader::Load(const char* module, unsigned short id) {
  Detach();
  return Copy(CBitmapLoader::Load(module, id));
}

bool CDcBitmapLoader::Load(const char* file) {
  Detach();
  return Copy(CBitmapLoader::Load(file));
}

bool CDcBitmapLoader::Copy(bool loaded) {
  if (!loaded) return false;
  mCopy.CopyBitmap(CBitmapLoader::GetBitmap(), GetWidth(), GetHeight());
  return true;
}

void CDcBitmapLoader::Detach() {
  mCopy.ResetBuffer();
  CBitmapLoader::Detach();
}

// Turns the base's sign round: -480 becomes 480, which makes the copy bottom-up.
int CDcBitmapLoader::GetHeight() { return -CBitmapLoader::GetHeight(); }
