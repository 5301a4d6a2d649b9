#include "NativeMenus.h"

#include <map>
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/frame.h>

#include "ToolkitCalls.h"
#include "win32/WindowBackend.h"

namespace nativemenu {

namespace {

// Items get toolkit ids of their own: the toolkit takes ids only below 32767, and none of its
// stock ids, while commands go up to 65535. Ids are reused after a full turn.
constexpr int kFirstId = 10000;
constexpr int kLastId = 32000;

int NextId() {
  static int next = kFirstId;
  if (next > kLastId) next = kFirstId;
  return next++;
}

wxString Label(HMENU menu, int position) {
  char text[256] = {};
  GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
  std::string label = text;
  // What follows a tab names the item's shortcut; the toolkit would make it a second, real one
  // beside the program's own accelerators.
  if (const auto tab = label.find('\t'); tab != std::string::npos) label.erase(tab);
  return label.empty() ? wxString(" ") : wxString::FromUTF8(label);
}

bool Grayed(UINT state) { return (state & (MF_GRAYED | MF_DISABLED)) != 0; }

// One menu of the tree; it fills itself from the tree again whenever it opens.
class CCoreMenu : public wxMenu {
 public:
  // `position` is the menu's place in its parent; a `root` menu is a bar's menu or a popup's
  // own, whose closing ends the user's pass through the menus.
  CCoreMenu(HMENU menu, HWND owner, int position, bool root, bool inBar, bool notify)
      : mMenu(menu), mOwner(owner), mPosition(position), mRoot(root), mInBar(inBar), mNotify(notify) {
    Fill();
    Bind(wxEVT_MENU_OPEN, &CCoreMenu::OnOpen, this);
    Bind(wxEVT_MENU_HIGHLIGHT, &CCoreMenu::OnHighlight, this);
    Bind(wxEVT_MENU_CLOSE, &CCoreMenu::OnClose, this);
    Bind(wxEVT_MENU, &CCoreMenu::OnCommand, this);
  }

  // The command of an item of this menu or of a menu below it; 0 for none.
  UINT CommandOf(int id) const {
    if (auto found = mCommands.find(id); found != mCommands.end()) return found->second;
    for (const wxMenuItem* item : GetMenuItems())
      if (item->IsSubMenu())
        if (UINT command = static_cast<const CCoreMenu*>(item->GetSubMenu())->CommandOf(id)) return command;
    return 0;
  }
  // Between the toolkit's showing the menu and its closing.
  bool IsOpen() const { return mOpen; }

 private:
  void Fill() {
    while (GetMenuItemCount() > 0) Destroy(FindItemByPosition(0));
    mCommands.clear();
    const int count = ::GetMenuItemCount(mMenu);
    for (int i = 0; i < count; ++i) {
      const UINT state = GetMenuState(mMenu, static_cast<UINT>(i), MF_BYPOSITION);
      wxMenuItem* item = nullptr;
      if (HMENU inner = GetSubMenu(mMenu, i)) {
        item = AppendSubMenu(new CCoreMenu(inner, mOwner, i, false, mInBar, mNotify), Label(mMenu, i));
      } else if (state & MF_SEPARATOR) {
        AppendSeparator();
        continue;
      } else {
        const bool checked = (state & MF_CHECKED) != 0;
        const int id = NextId();
        mCommands[id] = GetMenuItemID(mMenu, i);
        item = Append(id, Label(mMenu, i), wxString(), checked ? wxITEM_CHECK : wxITEM_NORMAL);
        if (checked) item->Check(true);
      }
      item->Enable(!Grayed(state));
    }
  }

  void OnOpen(wxMenuEvent& event) {
    if (event.GetMenu() != this) return event.Skip();
    mOpen = true;
    // While a bar's menu is open the owner hears that it waits for the user, as with a popup.
    if (mRoot && mInBar) mWaiting = std::make_unique<StModalIdle>(mOwner, MSGF_MENU, nullptr, [this] { return mOpen; });
    if (!IsMenu(mMenu)) return;
    if (mNotify) SendMessage(mOwner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(mMenu), MAKELPARAM(mPosition, FALSE));
    if (IsMenu(mMenu)) Fill();
    if (mRoot && mInBar) toolkit::HighlightFirstItemOnKey(this);
  }

  void OnHighlight(wxMenuEvent& event) {
    std::size_t position = 0;
    wxMenuItem* item = FindChildItem(event.GetMenuId(), &position);
    if (!item) return event.Skip();
    if (!mNotify || !IsMenu(mMenu)) return;
    const UINT state = GetMenuState(mMenu, static_cast<UINT>(position), MF_BYPOSITION);
    const UINT command = item->IsSubMenu() ? static_cast<UINT>(position) : mCommands[item->GetId()];
    const UINT flags = item->IsSubMenu() ? state & 0xFF : state;  // without a popup's item count
    SendMessage(mOwner, WM_MENUSELECT, MAKEWPARAM(static_cast<int>(command), static_cast<int>(flags)),
                reinterpret_cast<LPARAM>(mMenu));
  }

  void OnClose(wxMenuEvent& event) {
    if (event.GetMenu() != this) return event.Skip();
    mOpen = false;
    mWaiting.reset();
    if (mRoot && mInBar) ChangeTheBarIfItWaited();
    if (mRoot && mNotify) SendMessage(mOwner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  }
  void ChangeTheBarIfItWaited();

  void OnCommand(wxCommandEvent& event) {
    // A popup's choice is the caller's answer; the bar's goes to the owner.
    const auto found = mCommands.find(event.GetId());
    if (!mInBar || found == mCommands.end()) return event.Skip();
    PostMessage(mOwner, WM_COMMAND, MAKEWPARAM(static_cast<int>(found->second), 0), 0);
  }

  HMENU mMenu;
  HWND mOwner;
  int mPosition;
  bool mRoot;
  bool mInBar;
  bool mNotify;
  bool mOpen = false;
  std::unique_ptr<StModalIdle> mWaiting;  // a bar's menu, while it is open
  std::map<int, UINT> mCommands;  // by toolkit id
};

// A frame's bar, which knows whether one of its menus is open and whether a change waits for it.
class CCoreMenuBar : public wxMenuBar {
 public:
  CCoreMenuBar(HMENU menu, HWND owner) {
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i)
      if (HMENU inner = GetSubMenu(menu, i)) Append(new CCoreMenu(inner, owner, i, true, true, true), Label(menu, i));
  }
  bool HasOpenMenu() const {
    for (std::size_t i = 0; i < GetMenuCount(); ++i)
      if (static_cast<const CCoreMenu*>(GetMenu(i))->IsOpen()) return true;
    return false;
  }
  bool mChangeWaits = false;
};

// The old bar is deleted at idle, so this menu lives on through its closing.
void CCoreMenu::ChangeTheBarIfItWaited() {
  auto* bar = static_cast<CCoreMenuBar*>(GetMenuBar());
  if (!bar || !bar->mChangeWaits || bar->HasOpenMenu()) return;
  bar->mChangeWaits = false;
  GetWindowBackend().MenuBarChanged(mOwner);
}

}  // namespace

bool ReplaceMenuBar(wxFrame* frame, HMENU menu, HWND owner) {
  auto* previous = static_cast<CCoreMenuBar*>(frame->GetMenuBar());
  if (previous && previous->HasOpenMenu()) {
    previous->mChangeWaits = true;
    return false;
  }
  frame->SetMenuBar(menu ? new CCoreMenuBar(menu, owner) : nullptr);
  // The change may come from an event of the old bar (a menu's closing): it leaves the frame at
  // once and is deleted once the toolkit is done with its events.
  if (previous) wxTheApp->ScheduleForDestruction(previous);
  return true;
}

bool BarHasMnemonic(wxWindow* widget, wxChar letter) {
  auto* frame = widget ? dynamic_cast<wxFrame*>(wxGetTopLevelParent(widget)) : nullptr;
  wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
  for (std::size_t i = 0; bar && i < bar->GetMenuCount(); ++i) {
    const wxString title = bar->GetMenuLabel(i);
    for (std::size_t at = title.find('&'); at != wxString::npos && at + 1 < title.size(); at = title.find('&', at + 2))
      if (title[at + 1] != '&' && wxTolower(title[at + 1]) == wxTolower(letter)) return true;
  }
  return false;
}

UINT Popup(wxWindow* widget, HMENU menu, HWND owner, const wxPoint& at, bool notify) {
  CCoreMenu popup(menu, owner, 0, true, false, notify);
  // While it is open, the owner hears that the menu waits for the user.
  const StModalIdle idle(owner, MSGF_MENU, nullptr, [&popup] { return popup.IsOpen(); });
  const int chosen = widget->GetPopupMenuSelectionFromUser(popup, at);
  return chosen == wxID_NONE ? 0 : popup.CommandOf(chosen);
}

}  // namespace nativemenu
