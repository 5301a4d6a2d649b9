/*
 * Mirrors a core toolbar or status bar onto a toolkit widget, reading the core through its window
 * messages on every sync. The Make functions create the widget from the control's style alone, so
 * it has no tools or parts of the core's until the first sync. A sync compares what it reads with
 * what the widget already has and changes only what differs, except for the tools' states, which
 * it copies each time. A tool's id ties it to its button's index, and the click handler uses that
 * to find the button again.
 */
#include "NativeBars.h"

#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "NativeControls.h"

namespace nativebar {

namespace {

DWORD StyleOf(HWND control) { return static_cast<DWORD>(GetWindowLongPtr(control, GWL_STYLE)); }

// What the tools are made of; when it changes they are made again.
struct STool {
  int command;
  BYTE style;
  int image;
  // The enabled and checked states are not part of a tool, so a change in them alone does not
  // rebuild the bar.
  bool operator==(const STool&) const = default;
};

class CCoreToolBar : public wxToolBar {
 public:
  using wxToolBar::wxToolBar;
  // The tools of the last build, in button order. SyncToolBar compares against it and replaces it
  // after building.
  std::vector<STool> made;
};

// Tools are numbered by the button's index, from 1.
int ToolId(std::size_t index) { return static_cast<int>(index) + 1; }

std::vector<TBBUTTON> ButtonsOf(HWND control) {
  // The elements start zeroed, and each message fills one in place.
  std::vector<TBBUTTON> buttons(static_cast<std::size_t>(SendMessage(control, TB_BUTTONCOUNT, 0, 0)));
  for (std::size_t i = 0; i < buttons.size(); ++i)
    SendMessage(control, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&buttons[i]));
  return buttons;
}

// Hidden buttons have no tool.
std::vector<STool> ToolsOf(const std::vector<TBBUTTON>& buttons) {
  // A hidden button leaves a placeholder, so entries keep the buttons' positions. Hiding or
  // showing one changes the list and so causes a rebuild.
  std::vector<STool> tools;
  for (const TBBUTTON& button : buttons)
    tools.push_back(button.fsState & TBSTATE_HIDDEN ? STool{-1, 0, -1}
                                                    : STool{button.idCommand, button.fsStyle, button.iBitmap});
  return tools;
}

wxBitmap ImageOf(HIMAGELIST images, int index, const wxSize& size) {
  const wxBitmap image = nativepeer::ImageOf(images, index);
  if (image.IsOk()) return image;
  wxBitmap blank(size);  // a tool needs a picture
  return blank;
}

// The tip text of a command, asked of the toolbar's parent as a tooltip control would ask.
wxString TipOf(HWND control, int command) {
  NMTTDISPINFO info{};
  info.hdr = NMHDR{control, static_cast<UINT_PTR>(command), TTN_GETDISPINFO};
  SendMessage(GetParent(control), WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
  // The parent answers with a pointer to its own text or by writing into szText; with no answer
  // szText is still empty, and so is the tip. The length is bounded in both cases, since szText
  // may be filled without a terminator.
  const char* text = info.lpszText ? info.lpszText : info.szText;
  return wxString::FromUTF8(std::string(text, strnlen(text, info.lpszText ? 4096 : sizeof info.szText)));
}

// Makes all tools anew; their enabled and checked states are left to SyncToolBar, which sets them
// right after.
void Build(CCoreToolBar& bar, HWND control, const std::vector<TBBUTTON>& buttons) {
  bar.ClearTools();
  auto* images = reinterpret_cast<HIMAGELIST>(SendMessage(control, TB_GETIMAGELIST, 0, 0));
  // The picture size when the toolbar has no image list.
  int width = 16, height = 15;
  if (images) ImageList_GetIconSize(images, &width, &height);
  bar.SetToolBitmapSize(wxSize(width, height));
  const bool tips = (StyleOf(control) & TBSTYLE_TOOLTIPS) != 0;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const TBBUTTON& button = buttons[i];
    // The index still counts the skipped button: with button 1 hidden, button 2 keeps id 3.
    if (button.fsState & TBSTATE_HIDDEN) continue;
    if (button.fsStyle & TBSTYLE_SEP) {
      bar.AddSeparator();
      continue;
    }
    bar.AddTool(ToolId(i), wxString(), ImageOf(images, button.iBitmap, wxSize(width, height)),
                tips ? TipOf(control, button.idCommand) : wxString(),
                (button.fsStyle & TBSTYLE_CHECK) ? wxITEM_CHECK : wxITEM_NORMAL);
  }
  // The toolkit shows added tools only after this call.
  bar.Realize();
}

// The length message answers with the byte count in its low word and the part's drawing flags in
// its high word. The buffer has one byte more for the terminator, which is cut off again after the
// read.
wxString PartText(HWND control, int part, UINT* flags) {
  const LRESULT length = SendMessage(control, SB_GETTEXTLENGTH, static_cast<WPARAM>(part), 0);
  std::string text(static_cast<std::size_t>(LOWORD(length)) + 1, '\0');
  SendMessage(control, SB_GETTEXT, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text.data()));
  text.resize(LOWORD(length));
  *flags = HIWORD(length);
  return wxString::FromUTF8(text);
}

// No borders wins when both flags are set.
int PartStyle(UINT flags) {
  if (flags & SBT_NOBORDERS) return wxSB_FLAT;
  if (flags & SBT_POPOUT) return wxSB_RAISED;
  return wxSB_NORMAL;
}

}  // namespace

wxWindow* MakeToolBar(wxWindow* parent, HWND control, const wxPoint& at, const wxSize& size) {
  const DWORD style = StyleOf(control);
  long wxStyle = wxTB_HORIZONTAL | wxTB_NODIVIDER;
  if (style & TBSTYLE_FLAT) wxStyle |= wxTB_FLAT;
  if (style & TBSTYLE_LIST) wxStyle |= wxTB_HORZ_LAYOUT;
  return new CCoreToolBar(parent, wxID_ANY, at, size, wxStyle);
}

// The widget must come from MakeToolBar, as the cast is unchecked. The states are copied after a
// rebuild too, because new tools start enabled and unchecked.
void SyncToolBar(wxWindow* widget, HWND control) {
  auto& bar = static_cast<CCoreToolBar&>(*widget);
  const std::vector<TBBUTTON> buttons = ButtonsOf(control);
  if (std::vector<STool> tools = ToolsOf(buttons); tools != bar.made) {
    Build(bar, control, buttons);
    bar.made = std::move(tools);
  }
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const TBBUTTON& button = buttons[i];
    if ((button.fsStyle & TBSTYLE_SEP) || (button.fsState & TBSTATE_HIDDEN)) continue;
    bar.EnableTool(ToolId(i), (button.fsState & TBSTATE_ENABLED) != 0);
    if (button.fsStyle & TBSTYLE_CHECK) bar.ToggleTool(ToolId(i), (button.fsState & TBSTATE_CHECKED) != 0);
  }
}

void BindToolBar(wxWindow* widget, HWND control) {
  widget->Bind(wxEVT_TOOL, [control](wxCommandEvent& event) {
    // The id less 1 is the button's index. Without a rectangle there is no place to click, and the
    // event is dropped.
    RECT rect{};
    if (!SendMessage(control, TB_GETITEMRECT, static_cast<WPARAM>(event.GetId() - 1), reinterpret_cast<LPARAM>(&rect)))
      return;
    // Any point inside the button would do; edges 46 and 69 give x = 57.
    const LPARAM middle = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    SendMessage(control, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    SendMessage(control, WM_LBUTTONUP, 0, middle);
  });
}

wxWindow* MakeStatusBar(wxWindow* parent, HWND control, const wxPoint& at, const wxSize& size) {
  long style = wxSTB_SHOW_TIPS | wxSTB_ELLIPSIZE_END | wxFULL_REPAINT_ON_RESIZE;
  if (StyleOf(control) & SBARS_SIZEGRIP) style |= wxSTB_SIZEGRIP;
  auto* bar = new wxStatusBar(parent, wxID_ANY, style);
  // The constructor takes neither a position nor a size.
  bar->SetSize(wxRect(at, size));
  return bar;
}

void SyncStatusBar(wxWindow* widget, HWND control) {
  auto* bar = static_cast<wxStatusBar*>(widget);
  std::vector<wxString> texts;
  std::vector<int> widths, styles;
  UINT flags = 0;
  if (SendMessage(control, SB_ISSIMPLE, 0, 0)) {
    texts.push_back(PartText(control, SB_SIMPLEID, &flags));
    // A negative width tells the toolkit to share out the free space, so the one field fills the
    // bar.
    widths.push_back(-1);
    styles.push_back(PartStyle(flags));
  } else {
    // The first call only asks for the count; the second fills in the right edges.
    std::vector<int> edges(static_cast<std::size_t>(SendMessage(control, SB_GETPARTS, 0, 0)));
    SendMessage(control, SB_GETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    int left = 0;
    // The core gives right edges, the toolkit wants widths: edges 100, 250, -1 become 100, 150,
    // -1. An edge left of the one before gives 0, since a negative difference would be taken for a
    // stretching field.
    for (std::size_t i = 0; i < edges.size(); ++i) {
      // A right edge of -1 runs to the bar's end: the part that takes what is left.
      widths.push_back(edges[i] < 0 ? -1 : std::max(edges[i] - left, 0));
      left = std::max(left, edges[i]);
      texts.push_back(PartText(control, static_cast<int>(i), &flags));
      styles.push_back(PartStyle(flags));
    }
  }
  const int count = static_cast<int>(texts.size());
  // Fields are set up again only when their count, a width or a style differs.
  bool same = bar->GetFieldsCount() == count;
  for (int i = 0; same && i < count; ++i)
    same = bar->GetStatusWidth(i) == widths[static_cast<std::size_t>(i)] && bar->GetStatusStyle(i) == styles[static_cast<std::size_t>(i)];
  if (!same) {
    bar->SetFieldsCount(count, widths.data());
    bar->SetStatusStyles(count, styles.data());
  }
  // Texts come last, when each part has its field.
  for (int i = 0; i < count; ++i)
    if (bar->GetStatusText(i) != texts[static_cast<std::size_t>(i)]) bar->SetStatusText(texts[static_cast<std::size_t>(i)], i);
}

}  // namespace nativebar
