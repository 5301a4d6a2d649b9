#include "NativeControls.h"

#include "NativeBars.h"
#include "NativeColours.h"
#include "NativeRichEdit.h"
#include "NativeTabs.h"
#include "ToolkitCalls.h"
#include "win32/Icon.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace nativepeer {

namespace {

enum class EKind { None, Push, Check, Radio, Group, Label, Frame, Picture, Edit, Choice, Combo, List, ScrollBar, Slider, Gauge, Tools, Status, Tabs };

// Programmatic changes of a widget must not come back as the user's.
bool sSyncing = false;

struct StSyncing {
  StSyncing() { sSyncing = true; }
  ~StSyncing() { sSyncing = false; }
};

// While the user's change is told to the core, the widget already shows it: the core's echo
// must not move the widget's caret.
bool sUserChange = false;

struct StUserChange {
  StUserChange() { sUserChange = true; }
  ~StUserChange() { sUserChange = false; }
};

std::string ClassOf(HWND control) {
  char name[64] = {};
  GetClassName(control, name, sizeof name);
  return name;
}

DWORD StyleOf(HWND control) { return static_cast<DWORD>(GetWindowLongPtr(control, GWL_STYLE)); }

int WidthOf(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  return rect.right - rect.left;
}

EKind KindOf(HWND control) {
  const std::string name = ClassOf(control);
  const DWORD style = StyleOf(control);
  if (name == WC_BUTTON) {
    switch (style & BS_TYPEMASK) {
      case BS_PUSHBUTTON:
      case BS_DEFPUSHBUTTON:
        return EKind::Push;
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX:
      case BS_3STATE:
      case BS_AUTO3STATE:
        return EKind::Check;
      case BS_RADIOBUTTON:
      case BS_AUTORADIOBUTTON:
        return EKind::Radio;
      case BS_GROUPBOX:
        return EKind::Group;
      default:
        return EKind::None;
    }
  }
  if (name == WC_STATIC) {
    const DWORD type = style & SS_TYPEMASK;
    if (type <= SS_RIGHT || type == SS_LEFTNOWORDWRAP) return EKind::Label;
    if (type == SS_ETCHEDFRAME) return EKind::Frame;
    if (type == SS_BITMAP) return EKind::Picture;
    return EKind::None;
  }
  if (name == WC_EDIT || name == RICHEDIT_CLASS || name == WC_IPADDRESS) return EKind::Edit;
  if (name == WC_COMBOBOX) {
    if (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) return EKind::None;
    return (style & 0x3) == CBS_DROPDOWNLIST ? EKind::Choice : EKind::Combo;
  }
  if (name == WC_LISTBOX) return style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE) ? EKind::None : EKind::List;
  if (name == WC_SCROLLBAR) return EKind::ScrollBar;
  if (name == TRACKBAR_CLASS) return EKind::Slider;
  if (name == PROGRESS_CLASS) return EKind::Gauge;
  if (name == TOOLBARCLASSNAME) return EKind::Tools;
  if (name == STATUSCLASSNAME) return EKind::Status;
  if (name == WC_TABCONTROL) return EKind::Tabs;
  return EKind::None;
}

// The core's texts are UTF-8 with '&' mnemonics, as wx labels are.
wxString Wx(const std::string& text) { return wxString::FromUTF8(text); }

std::string TextOf(HWND control) {
  std::string text(static_cast<std::size_t>(GetWindowTextLength(control)) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowText(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

void Notify(HWND control, WORD code) {
  SendMessage(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
              reinterpret_cast<LPARAM>(control));
}

void SendNotice(HWND control, UINT code, int item) {
  NMITEMACTIVATE notice{};
  notice.hdr = NMHDR{control, static_cast<UINT_PTR>(GetDlgCtrlID(control)), code};
  notice.iItem = item;
  SendMessage(GetParent(control), WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<LPARAM>(&notice));
}

// A move of the thumb reaches the parent as the trackbar's scroll codes: while the pointer drags it
// only TB_THUMBTRACK; when the pointer lets go TB_THUMBPOSITION, TB_ENDTRACK and the release notice
// (a click on the track ends the same way); a key's step its own code and TB_ENDTRACK.
void BindSlider(wxWindow* widget, HWND control) {
  const auto tell = [control, widget](std::initializer_list<WORD> codes, bool released) {
    if (sSyncing) return;
    const int position = static_cast<wxSlider*>(widget)->GetValue();
    SendMessage(control, TBM_SETPOS, TRUE, position);
    const UINT scroll = (StyleOf(control) & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    for (WORD code : codes)
      SendMessage(GetParent(control), scroll, MAKEWPARAM(code, position), reinterpret_cast<LPARAM>(control));
    if (released) SendNotice(control, NM_RELEASEDCAPTURE, -1);
  };
  widget->Bind(wxEVT_SCROLL_THUMBTRACK, [tell](wxScrollEvent&) { tell({TB_THUMBTRACK}, false); });
  widget->Bind(wxEVT_SCROLL_THUMBRELEASE, [tell](wxScrollEvent&) { tell({TB_THUMBPOSITION, TB_ENDTRACK}, true); });
  const std::pair<wxEventTypeTag<wxScrollEvent>, WORD> steps[] = {
      {wxEVT_SCROLL_LINEUP, TB_LINEUP}, {wxEVT_SCROLL_LINEDOWN, TB_LINEDOWN}, {wxEVT_SCROLL_PAGEUP, TB_PAGEUP},
      {wxEVT_SCROLL_PAGEDOWN, TB_PAGEDOWN}, {wxEVT_SCROLL_TOP, TB_TOP}, {wxEVT_SCROLL_BOTTOM, TB_BOTTOM}};
  for (const auto& [event, code] : steps)
    widget->Bind(event, [tell, code = code](wxScrollEvent&) { tell({code, TB_ENDTRACK}, false); });
}

std::vector<std::string> ItemsOf(HWND control, UINT count, UINT length, UINT text) {
  std::vector<std::string> items;
  const LRESULT n = SendMessage(control, count, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    std::string item(static_cast<std::size_t>(std::max<LRESULT>(SendMessage(control, length, static_cast<WPARAM>(i), 0), 0)) + 1, '\0');
    SendMessage(control, text, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()));
    item.resize(std::strlen(item.c_str()));
    items.push_back(item);
  }
  return items;
}

void SetItems(wxItemContainer& widget, const std::vector<std::string>& items) {
  bool same = widget.GetCount() == items.size();
  for (unsigned i = 0; same && i < items.size(); ++i) same = widget.GetString(i) == Wx(items[i]);
  if (same) return;
  widget.Clear();
  for (const std::string& item : items) widget.Append(Wx(item));
}

// The core's text in a field the user may be typing into: typing goes on where the caret was.
void ShowTypedText(wxTextEntry& field, const wxString& text, long caret) {
  if (field.GetValue() == text) return;
  field.ChangeValue(text);
  field.SetInsertionPoint(std::min(caret, field.GetLastPosition()));
}

// Byte offset in UTF-8 text of a character position.
LPARAM ByteOffset(const wxString& text, long position) {
  return static_cast<LPARAM>(text.Left(static_cast<size_t>(std::max(position, 0L))).utf8_str().length());
}


// The user's change of an edit's text reaches the core as the replacement of the part that
// changed, so the rest keeps its formats (a rich edit's) and the change can be undone. An IP
// address takes its whole text.
void TellTyping(HWND control, const std::string& typed) {
  if (ClassOf(control) == WC_IPADDRESS) {
    SetWindowText(control, typed.c_str());
    return;
  }
  const std::string before = TextOf(control);
  std::size_t head = 0;
  while (head < before.size() && head < typed.size() && before[head] == typed[head]) ++head;
  while (head > 0 && (static_cast<unsigned char>(typed[head]) & 0xC0) == 0x80) --head;  // whole characters
  std::size_t tail = 0;
  while (tail < before.size() - head && tail < typed.size() - head &&
         before[before.size() - 1 - tail] == typed[typed.size() - 1 - tail])
    ++tail;
  while (tail > 0 && (static_cast<unsigned char>(typed[typed.size() - tail]) & 0xC0) == 0x80) --tail;
  const std::string inserted = typed.substr(head, typed.size() - head - tail);
  SendMessage(control, EM_SETSEL, head, static_cast<LPARAM>(before.size() - tail));
  SendMessage(control, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(inserted.c_str()));
}

void CopySelection(wxTextCtrl* text, HWND control) {
  const wxString value = text->GetValue();
  long from = 0, to = 0;
  text->GetSelection(&from, &to);
  StUserChange change;
  SendMessage(control, EM_SETSEL, static_cast<WPARAM>(ByteOffset(value, from)), ByteOffset(value, to));
}


SCROLLINFO InfoOf(HWND bar) {
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(bar, SB_CTL, &info);
  return info;
}

void SyncScrollBar(wxScrollBar& widget, HWND bar) {
  const SCROLLINFO info = InfoOf(bar);
  const int page = std::max<int>(static_cast<int>(info.nPage), 1);
  widget.SetScrollbar(info.nPos - info.nMin, page, info.nMax - info.nMin + 1, page);
}

// The native bar moves itself; the core's parent hears the action and decides the position,
// which the widget then shows.
void BindScrollBar(wxWindow* widget, HWND bar) {
  const std::pair<wxEventTypeTag<wxScrollEvent>, WORD> actions[] = {
      {wxEVT_SCROLL_LINEUP, SB_LINEUP},     {wxEVT_SCROLL_LINEDOWN, SB_LINEDOWN},
      {wxEVT_SCROLL_PAGEUP, SB_PAGEUP},     {wxEVT_SCROLL_PAGEDOWN, SB_PAGEDOWN},
      {wxEVT_SCROLL_TOP, SB_TOP},           {wxEVT_SCROLL_BOTTOM, SB_BOTTOM},
      {wxEVT_SCROLL_THUMBTRACK, SB_THUMBTRACK}, {wxEVT_SCROLL_THUMBRELEASE, SB_THUMBPOSITION}};
  for (const auto& [type, code] : actions)
    widget->Bind(type, [widget, bar, code = code](wxScrollEvent& event) {
      if (sSyncing) return;
      const int position = InfoOf(bar).nMin + event.GetPosition();
      SCROLLINFO track{sizeof track, SIF_TRACKPOS, 0, 0, 0, 0, position};
      SetScrollInfo(bar, SB_CTL, &track, FALSE);
      const UINT message = (StyleOf(bar) & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
      SendMessage(GetParent(bar), message, MAKEWPARAM(code, position), reinterpret_cast<LPARAM>(bar));
      if (code != SB_THUMBTRACK) SendMessage(GetParent(bar), message, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(bar));
      Sync(widget, bar);
    });
}

void BindEvents(wxWindow* widget, HWND control, EKind kind) {
  // The toolkit has changed the widget already; it shows the core's state afterwards, which for
  // a button that is not automatic is the program's.
  auto click = [control, widget](wxCommandEvent&) {
    if (sSyncing) return;
    // A click that ends the button's dialog destroys the widget and this handler with it: what
    // comes after the click may use only copies.
    const HWND button = control;
    wxWindow* const shown = widget;
    SendMessage(button, BM_CLICK, 0, 0);
    if (IsWindow(button)) Sync(shown, button);
  };
  switch (kind) {
    case EKind::Push:
      widget->Bind(wxEVT_BUTTON, click);
      break;
    case EKind::Check:
      widget->Bind(wxEVT_CHECKBOX, click);
      break;
    case EKind::Radio:
      widget->Bind(wxEVT_RADIOBUTTON, click);
      break;
    case EKind::Edit: {
      widget->Bind(wxEVT_TEXT, [control, widget](wxCommandEvent&) {
        if (sSyncing) return;
        const std::string typed = static_cast<wxTextCtrl*>(widget)->GetValue().utf8_string();
        {
          StUserChange change;
          TellTyping(control, typed);
        }
        if (TextOf(control) != typed) return Sync(widget, control);  // the core refused some
        CopySelection(static_cast<wxTextCtrl*>(widget), control);
      });
      // The user's selection reaches the core, where the edit commands read it.
      auto selected = [control, widget](auto& event) {
        event.Skip();
        if (!sSyncing) CopySelection(static_cast<wxTextCtrl*>(widget), control);
      };
      widget->Bind(wxEVT_KEY_UP, selected);
      widget->Bind(wxEVT_LEFT_UP, selected);
      break;
    }
    case EKind::Choice:
    case EKind::Combo:
      widget->Bind(kind == EKind::Choice ? wxEVT_CHOICE : wxEVT_COMBOBOX, [control](wxCommandEvent& event) {
        if (sSyncing) return;
        SendMessage(control, CB_SETCURSEL, static_cast<WPARAM>(event.GetSelection()), 0);
        Notify(control, CBN_SELCHANGE);
      });
      if (kind == EKind::Combo)
        widget->Bind(wxEVT_TEXT, [control, widget](wxCommandEvent&) {
          auto* combo = static_cast<wxComboBox*>(widget);
          if (sSyncing || combo->GetValue().utf8_string() == TextOf(control)) return;
          // An entry chosen in the list puts its text in the field first: the choice that follows
          // brings the core both, where the text alone would lose the choice.
          const int chosen = combo->GetSelection();
          if (chosen != wxNOT_FOUND && combo->GetString(static_cast<unsigned>(chosen)) == combo->GetValue()) return;
          SetWindowText(control, combo->GetValue().utf8_str());
        });
      break;
    case EKind::List:
      widget->Bind(wxEVT_LISTBOX, [control, widget](wxCommandEvent&) {
        if (sSyncing) return;
        auto* list = static_cast<wxListBox*>(widget);
        if (list->HasMultipleSelection()) {
          for (unsigned i = 0; i < list->GetCount(); ++i)
            SendMessage(control, LB_SETSEL, list->IsSelected(static_cast<int>(i)), static_cast<LPARAM>(i));
        } else {
          SendMessage(control, LB_SETCURSEL, static_cast<WPARAM>(list->GetSelection()), 0);
        }
        if (StyleOf(control) & LBS_NOTIFY) Notify(control, LBN_SELCHANGE);
      });
      widget->Bind(wxEVT_LISTBOX_DCLICK, [control](wxCommandEvent&) {
        if (StyleOf(control) & LBS_NOTIFY) Notify(control, LBN_DBLCLK);
      });
      break;
    case EKind::ScrollBar:
      BindScrollBar(widget, control);
      break;
    case EKind::Slider:
      BindSlider(widget, control);
      break;
    case EKind::Tools:
      nativebar::BindToolBar(widget, control);
      break;
    case EKind::Tabs:
      nativetab::BindTabs(widget, control);
      break;
    default:
      break;
  }
}

long TextStyle(HWND control) {
  const DWORD style = StyleOf(control);
  long wxStyle = 0;
  if (style & ES_MULTILINE) wxStyle |= wxTE_MULTILINE;
  if (ClassOf(control) == RICHEDIT_CLASS) wxStyle |= wxTE_MULTILINE | wxTE_RICH2;
  if (style & ES_READONLY) wxStyle |= wxTE_READONLY;
  if (style & ES_PASSWORD) wxStyle |= wxTE_PASSWORD;
  if (style & ES_RIGHT) wxStyle |= wxTE_RIGHT;
  if (style & ES_CENTER) wxStyle |= wxTE_CENTRE;
  // An address field draws its own sunken edge whatever its style, as the desktop's does.
  const bool framed = (style & WS_BORDER) || (GetWindowLongPtr(control, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) ||
                      ClassOf(control) == WC_IPADDRESS;
  if (!framed) wxStyle |= wxBORDER_NONE;
  return wxStyle;
}

long LabelStyle(HWND control) {
  const DWORD type = StyleOf(control) & SS_TYPEMASK;
  if (type == SS_RIGHT) return wxALIGN_RIGHT | wxST_NO_AUTORESIZE;
  if (type == SS_CENTER) return wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE;
  return wxST_NO_AUTORESIZE;
}

// The desktop cannot clear a radio button that stands alone: it shows checked for good. Each one
// therefore has a hidden partner in a group of two, which is checked in its place when the core
// clears it; the core keeps the groups of the dialog itself. The partner goes with the button.
wxRadioButton* MakeRadio(wxWindow* parent, const wxString& text, const wxPoint& at, const wxSize& size) {
  auto* partner = new wxRadioButton(parent, wxID_ANY, wxString(), at, size, wxRB_GROUP);
  partner->Hide();
  auto* radio = new wxRadioButton(parent, wxID_ANY, text, at, size);  // joins the partner's group
  radio->Bind(wxEVT_DESTROY, [radio, partner](wxWindowDestroyEvent& event) {
    event.Skip();
    if (event.GetWindow() == radio) partner->Destroy();
  });
  return radio;
}

// Checks the radio button, or clears it by checking its partner.
void ShowRadioCheck(wxRadioButton* radio, bool checked) {
  if (checked) return radio->SetValue(true);
  if (auto* partner = dynamic_cast<wxRadioButton*>(radio->GetPrevSibling())) partner->SetValue(true);
}

wxWindow* Make(wxWindow* parent, HWND control, EKind kind, const wxPoint& at, const wxSize& size) {
  const wxString text = Wx(TextOf(control));
  const DWORD style = StyleOf(control);
  switch (kind) {
    case EKind::Push:
      return new wxButton(parent, wxID_ANY, text, at, size);
    case EKind::Check:
      return new wxCheckBox(parent, wxID_ANY, text, at, size, (style & BS_TYPEMASK) >= BS_3STATE ? wxCHK_3STATE : 0);
    case EKind::Radio:
      return MakeRadio(parent, text, at, size);
    case EKind::Group:
      return new wxStaticBox(parent, wxID_ANY, text, at, size);
    case EKind::Frame:
      return new wxStaticBox(parent, wxID_ANY, wxString(), at, size);
    case EKind::Label:
      return new wxStaticText(parent, wxID_ANY, text, at, size, LabelStyle(control));
    case EKind::Picture:
      return new wxStaticBitmap(parent, wxID_ANY, wxNullBitmap, at, size);
    case EKind::Edit:
      return new wxTextCtrl(parent, wxID_ANY, text, at, size, TextStyle(control));
    // A combo box's widget takes the field's own height: the core's window may still have the
    // height of its dropped list, which the toolkit would keep as the least the widget asks for.
    case EKind::Choice: {
      auto* choice = new wxChoice(parent, wxID_ANY, at, wxSize(size.x, wxDefaultCoord));
      toolkit::KeepEnabledWhileEmpty(choice);
      return choice;
    }
    case EKind::Combo:
      return new wxComboBox(parent, wxID_ANY, text, at, wxSize(size.x, wxDefaultCoord));
    case EKind::List:
      return new wxListBox(parent, wxID_ANY, at, size, 0, nullptr,
                           (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) ? wxLB_MULTIPLE : wxLB_SINGLE);
    case EKind::ScrollBar:
      return new wxScrollBar(parent, wxID_ANY, at, size, (style & SBS_VERT) ? wxSB_VERTICAL : wxSB_HORIZONTAL);
    case EKind::Slider:
      return new wxSlider(parent, wxID_ANY, 0, 0, 100, at, size, (style & TBS_VERT) ? wxSL_VERTICAL : wxSL_HORIZONTAL);
    case EKind::Gauge:
      return new wxGauge(parent, wxID_ANY, 100, at, size, (style & PBS_VERTICAL) ? wxGA_VERTICAL : wxGA_HORIZONTAL);
    case EKind::Tools:
      return nativebar::MakeToolBar(parent, control, at, size);
    case EKind::Status:
      return nativebar::MakeStatusBar(parent, control, at, size);
    case EKind::Tabs:
      return nativetab::MakeTabs(parent, at, size);
    default:
      return nullptr;
  }
}

}  // namespace

long CharacterOffset(const std::string& text, LRESULT offset) {
  return static_cast<long>(wxString::FromUTF8(text.substr(0, static_cast<std::size_t>(std::max<LRESULT>(offset, 0)))).length());
}

wxBitmap BitmapOf(HBITMAP bitmap) {
  BITMAP description{};
  if (!bitmap || !GetObjectA(bitmap, sizeof description, &description)) return wxNullBitmap;
  if (description.bmBitsPixel != 24 && description.bmBitsPixel != 32) return wxNullBitmap;
  std::vector<BYTE> bits(static_cast<std::size_t>(description.bmWidthBytes) * static_cast<std::size_t>(description.bmHeight));
  GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), bits.data());
  wxImage image(description.bmWidth, description.bmHeight);
  const int step = description.bmBitsPixel / 8;
  for (int y = 0; y < description.bmHeight; ++y)
    for (int x = 0; x < description.bmWidth; ++x) {
      const BYTE* pixel = &bits[static_cast<std::size_t>(y * description.bmWidthBytes + x * step)];
      image.SetRGB(x, y, pixel[2], pixel[1], pixel[0]);
    }
  // A double-size drawing shows at its layout size, with every pixel of it on the display.
  return wxBitmap(image, wxBITMAP_SCREEN_DEPTH, GetBitmapScale(bitmap));
}

namespace {

// A 32-bit bitmap of the size with a DC of its own, black at first.
class CScratchPicture {
 public:
  CScratchPicture(int width, int height)
      : mBitmap(CreateBitmap(width, height, 1, 32, nullptr)), mDc(CreateCompatibleDC(nullptr)),
        mOld(SelectObject(mDc, mBitmap)) {}
  ~CScratchPicture() {
    SelectObject(mDc, mOld);
    DeleteDC(mDc);
    DeleteObject(mBitmap);
  }
  HDC Dc() const { return mDc; }
  wxImage Image() const { return BitmapOf(mBitmap).ConvertToImage(); }

 private:
  HBITMAP mBitmap;
  HDC mDc;
  HGDIOBJ mOld;
};

}  // namespace

wxBitmap ImageOf(HIMAGELIST images, int index) {
  int width = 0, height = 0;
  IMAGEINFO info{};
  if (!ImageList_GetImageInfo(images, index, &info) || !ImageList_GetIconSize(images, &width, &height))
    return wxNullBitmap;
  // Drawn on black, where the masked part adds nothing; the mask drawn alone gives the alpha.
  CScratchPicture colour(width, height), mask(width, height);
  ImageList_Draw(images, index, colour.Dc(), 0, 0, ILD_NORMAL);
  wxImage image = colour.Image();
  if (info.hbmMask) {
    ImageList_Draw(images, index, mask.Dc(), 0, 0, ILD_MASK);
    const wxImage holes = mask.Image();
    image.InitAlpha();
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) image.SetAlpha(x, y, holes.GetRed(x, y) ? 0 : 255);
  }
  return wxBitmap(image);
}

wxRect Whole(wxWindow* widget, const wxRect& rect) {
  if (rect.IsEmpty()) return rect;  // shows nothing, and catches up once it has a size
  toolkit::ForgetLargerRequest(widget, rect.GetSize());
  const wxSize least = toolkit::LeastSize(widget, rect.width);
  return {rect.GetPosition(), wxSize(std::max(rect.width, least.x), std::max(rect.height, least.y))};
}

namespace {

// The icon drawn on black for its colours, and its mask drawn on white for what it covers.
wxBitmap IconOf(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return wxNullBitmap;
  BITMAP description{};
  const bool sized = info.hbmColor && GetObjectA(info.hbmColor, sizeof description, &description);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  if (!sized) return wxNullBitmap;
  const int width = description.bmWidth, height = description.bmHeight;
  CScratchPicture colour(width, height), mask(width, height);
  DrawIconEx(colour.Dc(), 0, 0, icon, width, height, 0, nullptr, DI_IMAGE);
  const RECT all{0, 0, width, height};
  FillRect(mask.Dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  DrawIconEx(mask.Dc(), 0, 0, icon, width, height, 0, nullptr, DI_MASK);
  wxImage image = colour.Image();
  const wxImage covered = mask.Image();
  image.InitAlpha();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.SetAlpha(x, y, covered.GetRed(x, y) ? 0 : 255);
  return wxBitmap(image);
}

// A push button shows the icon it was given beside its text; the icon shown is kept as the
// widget's client data, so an unchanged one is not converted again.
void ShowButtonIcon(wxButton* button, HICON icon) {
  if (!icon || button->GetClientData() == icon) return;
  const wxBitmap picture = IconOf(icon);
  if (!picture.IsOk()) return;
  button->SetClientData(icon);
  button->SetBitmap(picture);
}

}  // namespace

wxWindow* Create(wxWindow* parent, HWND control, const wxRect& rect) {
  const EKind kind = KindOf(control);
  wxWindow* widget = Make(parent, control, kind, rect.GetPosition(), rect.GetSize());
  if (!widget) return nullptr;
  // The size it was made with is the core's, not a least size of the widget's: its best size is
  // its own (a drop-down list is made as tall as its list, then set to its field's height).
  widget->SetMinSize(wxDefaultSize);
  widget->SetSize(Whole(widget, rect));
  BindEvents(widget, control, kind);
  Sync(widget, control);
  return widget;
}

void Focus(wxWindow* widget, HWND control) {
  {
    StSyncing syncing;
    widget->SetFocus();
  }
  Sync(widget, control);
}

void Sync(wxWindow* widget, HWND control) {
  StSyncing syncing;
  SyncColours(widget, control);
  const std::string text = TextOf(control);
  switch (KindOf(control)) {
    case EKind::Push:
      if (widget->GetLabel() != Wx(text)) widget->SetLabel(Wx(text));
      ShowButtonIcon(static_cast<wxButton*>(widget), reinterpret_cast<HICON>(SendMessage(control, BM_GETIMAGE, IMAGE_ICON, 0)));
      break;
    case EKind::Group:
    case EKind::Label:
      if (widget->GetLabel() != Wx(text)) widget->SetLabel(Wx(text));
      break;
    case EKind::Check:
      static_cast<wxCheckBox*>(widget)->Set3StateValue(
          static_cast<wxCheckBoxState>(SendMessage(control, BM_GETCHECK, 0, 0)));
      if (widget->GetLabel() != Wx(text)) widget->SetLabel(Wx(text));
      break;
    case EKind::Radio:
      ShowRadioCheck(static_cast<wxRadioButton*>(widget), SendMessage(control, BM_GETCHECK, 0, 0) == BST_CHECKED);
      if (widget->GetLabel() != Wx(text)) widget->SetLabel(Wx(text));
      break;
    case EKind::Picture:
      static_cast<wxStaticBitmap*>(widget)->SetBitmap(
          BitmapOf(reinterpret_cast<HBITMAP>(SendMessage(control, STM_GETIMAGE, IMAGE_BITMAP, 0))));
      break;
    case EKind::Edit: {
      auto* edit = static_cast<wxTextCtrl*>(widget);
      if (sUserChange) break;  // the widget shows the user's change already
      if (ClassOf(control) == WC_IPADDRESS) {
        ShowTypedText(*edit, Wx(text), edit->GetInsertionPoint());  // in its dotted form
        break;
      }
      if (edit->GetValue() != Wx(text)) edit->ChangeValue(Wx(text));
      DWORD start = 0, end = 0;
      SendMessage(control, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
      edit->SetSelection(CharacterOffset(text, start), CharacterOffset(text, end));
      if (ClassOf(control) == RICHEDIT_CLASS) nativerich::ApplyFormats(edit, control);
      break;
    }
    case EKind::Choice:
    case EKind::Combo: {
      auto* combo = dynamic_cast<wxComboBox*>(widget);
      // New items empty the field of a combo's widget: the caret is where it was before them.
      const long caret = combo ? combo->GetInsertionPoint() : 0;
      SetItems(*dynamic_cast<wxItemContainer*>(widget), ItemsOf(control, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT));
      const int selected = static_cast<int>(SendMessage(control, CB_GETCURSEL, 0, 0));
      if (auto* choice = dynamic_cast<wxChoice*>(widget)) choice->SetSelection(selected);
      if (combo) ShowTypedText(*combo, Wx(text), caret);
      break;
    }
    case EKind::List: {
      auto* list = static_cast<wxListBox*>(widget);
      SetItems(*list, ItemsOf(control, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT));
      for (unsigned i = 0; i < list->GetCount(); ++i) {
        const bool selected = SendMessage(control, LB_GETSEL, i, 0) > 0;
        if (list->IsSelected(static_cast<int>(i)) != selected) {
          if (selected)
            list->SetSelection(static_cast<int>(i));
          else
            list->Deselect(static_cast<int>(i));
        }
      }
      break;
    }
    case EKind::ScrollBar:
      SyncScrollBar(*static_cast<wxScrollBar*>(widget), control);
      break;
    case EKind::Slider: {
      auto* slider = static_cast<wxSlider*>(widget);
      slider->SetRange(static_cast<int>(SendMessage(control, TBM_GETRANGEMIN, 0, 0)),
                       static_cast<int>(SendMessage(control, TBM_GETRANGEMAX, 0, 0)));
      slider->SetValue(static_cast<int>(SendMessage(control, TBM_GETPOS, 0, 0)));
      break;
    }
    case EKind::Gauge: {
      auto* gauge = static_cast<wxGauge*>(widget);
      const int low = static_cast<int>(SendMessage(control, PBM_GETRANGE, TRUE, 0));
      const int high = static_cast<int>(SendMessage(control, PBM_GETRANGE, FALSE, 0));
      gauge->SetRange(std::max(high - low, 1));
      gauge->SetValue(static_cast<int>(SendMessage(control, PBM_GETPOS, 0, 0)) - low);
      break;
    }
    case EKind::Tools:
      nativebar::SyncToolBar(widget, control);
      break;
    case EKind::Status:
      nativebar::SyncStatusBar(widget, control);
      break;
    case EKind::Tabs:
      nativetab::SyncTabs(widget, control);
      break;
    default:
      break;
  }
}

void SyncColours(wxWindow* widget, HWND control) {
  if (const UINT message = nativecolour::MessageOf(control)) nativecolour::Apply(widget, control, message);
}

int BestHeight(HWND control, wxWindow* widget, wxWindow* scratch) {
  const EKind kind = KindOf(control);
  if (kind == EKind::None || kind == EKind::Group || kind == EKind::Frame || kind == EKind::ScrollBar ||
      kind == EKind::List || kind == EKind::Picture || (StyleOf(control) & ES_MULTILINE && kind == EKind::Edit))
    return 0;  // these show what fits; the template's height is theirs
  if (kind == EKind::Tabs) return nativetab::RowHeight(scratch);
  wxWindow* probe = widget ? widget : Make(scratch, control, kind, wxDefaultPosition, wxDefaultSize);
  if (!probe) return 0;
  // A bar's height follows its items, which an empty bar has not been told of yet.
  if (kind == EKind::Tools || kind == EKind::Status) Sync(probe, control);
  probe->InvalidateBestSize();  // the toolkit keeps what it measured before the last change
  int height = probe->GetBestSize().y;
  // The toolkit measures a field made for the purpose short of the least height GTK's theme then
  // draws it at (its frame and padding round a line of text): the least is the field's height.
  if (kind == EKind::Edit) height = std::max(height, toolkit::LeastSize(probe, WidthOf(control)).y);
  if (!widget) probe->Destroy();
  return height;
}

int LineHeight(wxWindow* scratch) {
  int height = 0;
  for (wxWindow* probe : std::initializer_list<wxWindow*>{new wxButton(scratch, wxID_ANY, "Cancel"), new wxTextCtrl(scratch, wxID_ANY),
                                                          new wxChoice(scratch, wxID_ANY)}) {
    height = std::max(height, probe->GetBestSize().y);
    probe->Destroy();
  }
  return height;
}

bool HostsChildren(HWND control) { return KindOf(control) == EKind::Tabs; }

bool Framed(HWND control) { return KindOf(control) == EKind::Label && (StyleOf(control) & (WS_BORDER | SS_SUNKEN)); }

}  // namespace nativepeer
