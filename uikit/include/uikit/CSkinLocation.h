#pragma once
// The left, top, width and height of one named window in the skin's "skin.ini" (a section of
// that name). A location binds to the skin folder that exists when it is made; one made before
// any folder never loads or saves.
#include "enginebase/CBroadcaster.h"
#include "uikit/CRegistry.h"

class CSkinLocation : public CListener {
 public:
  explicit CSkinLocation(const char* name);

  void SetLeft(ULONG left) { mLeft = left; }
  void SetTop(ULONG top) { mTop = top; }
  void SetWidth(ULONG width) { mWidth = width; }
  void SetHeight(ULONG height) { mHeight = height; }
  ULONG GetLeft() const { return mLeft; }
  ULONG GetTop() const { return mTop; }
  ULONG GetWidth() const { return mWidth; }
  ULONG GetHeight() const { return mHeight; }

  // Reads the four values (a missing key keeps its value); false without a skin folder.
  virtual bool Load();
  // Writes the four values; false without a skin folder.
  virtual bool Save();

  bool ListenToMessage(LONG message, const void* p1, const void* p2) override;

 private:
  bool Bound() const;

  CIniProfile* mIniFile = nullptr;
  CRegistry mLeftValue, mTopValue, mWidthValue, mHeightValue;
  ULONG mLeft = 0, mTop = 0, mWidth = 0, mHeight = 0;
};
