/*
 * Picks the colour message that fits a control, sends it to the parent with a scratch device
 * context and reads the answer back. The text colour is taken from the context, the background
 * from a pixel painted with the returned brush.
 */
#include "NativeColours.h"

#include <string>

namespace nativecolour {

namespace {

wxColour Wx(COLORREF colour) { return wxColour(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

// A brush's colour, read back from one pixel it paints.
COLORREF ColourOf(HBRUSH brush, HDC dc) {
  HBITMAP pixel = CreateBitmap(1, 1, 1, 32, nullptr);  // the DC's own bitmap is monochrome
  HGDIOBJ previous = SelectObject(dc, pixel);
  const RECT one{0, 0, 1, 1};
  FillRect(dc, &one, brush);
  const COLORREF colour = GetPixel(dc, 0, 0);
  // A bitmap still selected into a context cannot be deleted.
  SelectObject(dc, previous);
  DeleteObject(pixel);
  return colour;
}

}  // namespace

UINT MessageOf(HWND control) {
  char name[64] = {};
  GetClassName(control, name, sizeof name);
  const std::string className = name;
  const auto style = static_cast<DWORD>(GetWindowLongPtr(control, GWL_STYLE));
  if (className == WC_STATIC) return WM_CTLCOLORSTATIC;
  // A read-only edit asks as a label does.
  if (className == WC_EDIT) return (style & ES_READONLY) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
  if (className == WC_LISTBOX) return WM_CTLCOLORLISTBOX;
  if (className == WC_BUTTON) {
    const DWORD type = style & BS_TYPEMASK;
    // Check boxes, radio buttons and group boxes ask as labels do.
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC;
  }
  return 0;
}

void Apply(wxWindow* widget, HWND control, UINT message) {
  HDC dc = CreateCompatibleDC(nullptr);
  const COLORREF unchanged = GetTextColor(dc);
  auto* brush = reinterpret_cast<HBRUSH>(
      SendMessage(GetParent(control), message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
  const COLORREF text = GetTextColor(dc);
  // A colour equal to the fresh context's counts as not set.
  const wxColour foreground = text != unchanged ? Wx(text) : wxNullColour;
  // No brush, or the hollow one, lets the parent's background show.
  const wxColour background =
      brush && brush != static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)) ? Wx(ColourOf(brush, dc)) : wxNullColour;
  // Kept until here because ColourOf paints through it.
  DeleteDC(dc);
  if (widget->GetForegroundColour() != foreground || foreground != wxNullColour) widget->SetForegroundColour(foreground);
  if (background.IsOk() ? widget->GetBackgroundColour() != background : widget->InheritsBackgroundColour() || widget->UseBgCol())
    widget->SetBackgroundColour(background);
}

}  // namespace nativecolour
