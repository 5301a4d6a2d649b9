/*
 * Draws a button from a shared bitmap with several faces side by side, cutting a face into nine
 * parts so that it fits the button's size. The bitmap, its DC and the face size are static and
 * counted, so the last button to go frees them. The region belongs to the single button: it has
 * the corners cut away, shapes the window, clips the drawing and is rebuilt when the size changes.
 * DrawItem picks the face, draws it and puts the icon, or else the text, on top.
 */
#include "uikit/CXpButton.h"

#include "KeyedBits.h"
#include "uikit/ResourceIds.h"
#include "win32/Icon.h"
#include "win32/SystemMetrics.h"
#include "winkit/UBitmapUtils.h"

CBitmap CXpButton::sButtonBitmap;
int CXpButton::sReferenceCount = 0;
int CXpButton::sButtonBitmapWidth = 0;
int CXpButton::sButtonBitmapHeight = 0;
CDC CXpButton::sButtonDc;

CXpButton::CXpButton() { Load(); }

CXpButton::~CXpButton() {
  Unload();
  if (mDisabledIcon) DestroyIcon(mDisabledIcon);
}

void CXpButton::Load() {
  // Counted even if the load fails, which keeps Unload in balance; the next button then tries the
  // load again.
  ++sReferenceCount;
  if (sButtonBitmap.GetSafeHandle() || !sButtonBitmap.LoadBitmap(uikit::kXpButtonBitmapId)) return;
  BITMAP size{};
  sButtonBitmap.GetBitmap(&size);
  sButtonBitmapWidth = size.bmWidth / kFaceCount;
  sButtonBitmapHeight = size.bmHeight;
  if (!sButtonDc.GetSafeHdc()) sButtonDc.CreateCompatibleDC(nullptr);
  sButtonDc.SelectObject(&sButtonBitmap);
}

void CXpButton::Unload() {
  UnloadRegion();
  if (--sReferenceCount > 0) return;
  // The DC is deleted first, because it still holds the bitmap, which could not be deleted while
  // selected.
  sButtonDc.DeleteDC();
  sButtonBitmap.DeleteObject();
}

int CXpButton::GetPixelSize(int bitsPerPixel) { return CKeyedBits::PixelSize(bitsPerPixel); }

// The first match wins: disabled beats pressed, pressed beats focused and focused beats default. A
// default button that has the focus therefore gets face 0, and a plain one gets face 2.
int CXpButton::GetDrawIndex(bool selected, bool focused, bool disabled, bool isDefault) {
  if (disabled) return 4;
  if (selected) return 3;
  if (focused) return 0;
  if (isDefault) return 1;
  return 2;
}

bool CXpButton::LoadRegion() {
  // Without the bitmap there is no shape, and DrawItem leaves the drawing to the base class.
  if (!sButtonBitmap.GetSafeHandle()) return false;
  if (!mRegion.GetSafeHandle()) {
    RECT client{};
    GetClientRect(&client);
    mRegion.CreateRectRgn(0, 0, client.right, client.bottom);
    const CKeyedBits faces(sButtonBitmap);
    const int w = sButtonBitmapWidth, h = sButtonBitmapHeight;
    // The corners of face 0 where it has the key colour, each at the button's own corner.
    for (int row : {0, 1, 2, 3, h - 4, h - 3, h - 2, h - 1})
      for (int column : {0, 1, 2, 3, w - 4, w - 3, w - 2, w - 1}) {
        if (!faces.IsKey(column, row)) continue;
        // Left columns keep their place, and right ones move with the button's width. For a face
        // 18 wide on a button 100 wide, column 17 lands at 100 - 18 + 17 = 99. Rows work the same
        // way.
        CutPixel(mRegion, column < kCorner ? column : client.right - w + column,
                 row < kCorner ? row : client.bottom - h + row);
      }
  }
  // A copy is handed over because mRegion is still needed here for clipping.
  CRgn copy;
  copy.CreateRectRgn(0, 0, 0, 0);
  copy.CombineRgn(&mRegion, nullptr, RGN_COPY);
  SetWindowRgn(static_cast<HRGN>(copy.Detach()), TRUE);  // the window owns the copy
  ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  return true;
}

void CXpButton::UnloadRegion() { mRegion.DeleteObject(); }

bool CXpButton::DrawButton(CDC* dc, int index) {
  if (!dc || !dc->GetSafeHdc() || !sButtonDc.GetSafeHdc()) return false;
  RECT client{};
  GetClientRect(&client);
  // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
  const int w = client.right, h = client.bottom, fw = sButtonBitmapWidth, fh = sButtonBitmapHeight;
  const int x0 = index * fw, c = kCorner;
  // Corners unscaled, edges stretched along themselves, the middle both ways.
  dc->BitBlt(0, 0, c, c, &sButtonDc, x0, 0, SRCCOPY);
  dc->BitBlt(w - c, 0, c, c, &sButtonDc, x0 + fw - c, 0, SRCCOPY);
  dc->BitBlt(0, h - c, c, c, &sButtonDc, x0, fh - c, SRCCOPY);
  dc->BitBlt(w - c, h - c, c, c, &sButtonDc, x0 + fw - c, fh - c, SRCCOPY);
  // With a corner of 4, a face 18 wide and a button 100 wide, the 10 pixels between the corners
  // are stretched over 92.
  dc->StretchBlt(c, 0, w - 2 * c, c, &sButtonDc, x0 + c, 0, fw - 2 * c, c, SRCCOPY);
  dc->StretchBlt(c, h - c, w - 2 * c, c, &sButtonDc, x0 + c, fh - c, fw - 2 * c, c, SRCCOPY);
  dc->StretchBlt(0, c, c, h - 2 * c, &sButtonDc, x0, c, c, fh - 2 * c, SRCCOPY);
  dc->StretchBlt(w - c, c, c, h - 2 * c, &sButtonDc, x0 + fw - c, c, c, fh - 2 * c, SRCCOPY);
  dc->StretchBlt(c, c, w - 2 * c, h - 2 * c, &sButtonDc, x0 + c, c, fw - 2 * c, fh - 2 * c, SRCCOPY);
  return true;
}

// Makes a monochrome version of the button's icon on first need and keeps it for later drawing;
// the destructor destroys it.
void CXpButton::BuildDisabledIcon() {
  HICON icon = GetIcon();
  if (!icon || mDisabledIcon) return;
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return;
  // GetIconInfo returned copies of the bitmaps, so the button's own icon keeps its colours.
  UBitmapUtils::MakeMonochrome(info.hbmColor);
  mDisabledIcon = CreateIconIndirect(&info);
  // CreateIconIndirect has copied both bitmaps, and GetIconInfo leaves them to the caller to
  // delete; they would leak otherwise.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
}

void CXpButton::DrawInfo(CDC* dc, bool selected, bool disabled) {
  RECT content{};
  GetClientRect(&content);
  if (selected) {
    // Moving just the left and top edges by 2 shifts the centre by 1, so the content of a pressed
    // button sits one pixel further right and down.
    content.left += 2;
    content.top += 2;
  } else {
    InflateRect(&content, -1, -1);
  }
  if (HICON icon = GetIcon()) {
    BuildDisabledIcon();
    // The system's icon size is the fallback when the icon's colour bitmap cannot be read.
    int width = GetSystemMetrics(SM_CXICON), height = GetSystemMetrics(SM_CYICON);
    ICONINFO info{};
    if (GetIconInfo(icon, &info)) {
      BITMAP size{};
      if (GetObjectA(info.hbmColor, sizeof size, &size)) {
        width = size.bmWidth;
        height = size.bmHeight;
      }
      DeleteObject(info.hbmColor);
      DeleteObject(info.hbmMask);
    }
    // The added 1 rounds an odd remainder up: edges at 1 and 99 with an icon 33 wide give (100 -
    // 33 + 1) >> 1 = 34.
    const int x = (content.left + content.right - width + 1) >> 1;
    const int y = (content.top + content.bottom - height + 1) >> 1;
    DrawIconEx(*dc, x, y, disabled && mDisabledIcon ? mDisabledIcon : icon, width, height, 0, nullptr, DI_NORMAL);
    // An icon takes the place of the text, which is drawn only for buttons without one.
    return;
  }
  CString text;
  GetWindowText(text);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(disabled ? kDisabledTextColour : kTextColour);
  dc->DrawText(text, &content, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CXpButton::DrawItem(LPDRAWITEMSTRUCT item) {
  const bool selected = (item->itemState & ODS_SELECTED) != 0, disabled = (item->itemState & ODS_DISABLED) != 0;
  const int index = GetDrawIndex(selected, (item->itemState & ODS_FOCUS) != 0, disabled, (item->itemState & ODS_DEFAULT) != 0);
  if (!LoadRegion()) return CTooltipButton::DrawItem(item);
  CDC dc;
  dc.Attach(item->hDC);
  // Keeps the face's key-coloured corner pixels from being painted.
  dc.SelectClipRgn(&mRegion);
  DrawButton(&dc, index);
  DrawInfo(&dc, selected, disabled);
  dc.SelectClipRgn(nullptr);
  // Detached so that the caller's DC is not deleted along with the local CDC.
  dc.Detach();
}

int CXpButton::OnCreate(LPCREATESTRUCT create) {
  if (CTooltipButton::OnCreate(create) == -1) return -1;
  // The result is ignored: without the bitmap the button is still created.
  LoadRegion();
  return 0;
}

void CXpButton::OnSize(UINT, int, int) {
  Default();
  // LoadRegion keeps a region that exists, so the one for the old size has to be dropped first.
  UnloadRegion();
  LoadRegion();
}

void CXpButton::OnClose() {
  UnloadRegion();
  Default();
}

void CXpButton::OnDestroy() {
  UnloadRegion();
  Default();
}

BEGIN_MESSAGE_MAP(CXpButton, CTooltipButton)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_CLOSE()
ON_WM_DESTROY()
END_MESSAGE_MAP()
