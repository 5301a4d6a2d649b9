#pragma once
// A push button drawn from the toolkit's bitmap of five faces (focused, default, normal, pressed,
// disabled), each stretched to the button with its 4-pixel corners kept, and shaped by a window
// region that leaves out the corner pixels of the key colour. It shows its icon (a grey copy
// while disabled) or its text, centred, one pixel lower right while pressed. The face bitmap is
// shared: loaded by the first button and freed with the last.
#include "mfc/CDC.h"
#include "mfc/MessageMap.h"
#include "uikit/CTooltipButton.h"

class CXpButton : public CTooltipButton {
 public:
  static constexpr int kFaceCount = 5;
  static constexpr int kCorner = 4;
  static constexpr COLORREF kTextColour = RGB(0x10, 0x10, 0x10);
  static constexpr COLORREF kDisabledTextColour = RGB(0x80, 0x80, 0x80);

  CXpButton();
  ~CXpButton() override;

  // Counts this button; the first one loads the faces into the shared DC.
  void Load();
  // Drops this button's region and count; the last one frees the faces.
  void Unload();
  // False without the faces. Otherwise builds the region once, gives the window a copy and
  // adds the clip-siblings and clip-children styles.
  bool LoadRegion();
  void UnloadRegion();
  // Bytes per pixel of a depth: 8 → 1, 15 and 16 → 2, 24 → 3, 32 → 4, else 0.
  static int GetPixelSize(int bitsPerPixel);
  // The face: disabled 4, else pressed 3, else focused 0, else default 1, else normal 2.
  static int GetDrawIndex(bool selected, bool focused, bool disabled, bool isDefault);
  // The face stretched to the client area; false without a DC or without the faces.
  bool DrawButton(CDC* dc, int index);
  // The icon or the text over the face.
  void DrawInfo(CDC* dc, bool selected, bool disabled);
  // A grey copy of the button's icon, once.
  void BuildDisabledIcon();

  void DrawItem(LPDRAWITEMSTRUCT item) override;

  // The faces and the buttons that share them.
  static CBitmap sButtonBitmap;
  static int sReferenceCount;
  static int sButtonBitmapWidth;  // of one face
  static int sButtonBitmapHeight;
  static CDC sButtonDc;

 protected:
  int OnCreate(LPCREATESTRUCT create);
  void OnSize(UINT type, int width, int height);
  void OnClose();
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  CRgn mRegion;
  HICON mDisabledIcon = nullptr;
};
