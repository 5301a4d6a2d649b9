#pragma once
// What the settings pages of the filters share: the filter's settings interface held
// from OnConnect to OnDisconnect, the page's own copies of the values (read at OnConnect, shown
// at WM_INITDIALOG, changed by the controls, written at Apply), and the controls' helpers. A
// value marks the page dirty only when it really changes, and showing values never does.
#include <new>
#include <span>

#include "dshowbase/CBasePropertyPage.h"
#include "filterbase/UPageNumbers.h"
#include "win32/Windows.h"

// One entry of a page's list: its text and the value it stands for.
struct SPageChoice {
  const char* text;
  double value;
};

template <class TInterface, const IID& Iid>
class TSettingsPage : public CBasePropertyPage {
 public:
  // The base classes' creation function of a page class.
  template <class TPage>
  static CUnknown* Create(LPUNKNOWN outer, HRESULT* phr) {
    auto* page = new (std::nothrow) TPage(outer);
    if (!page) *phr = E_OUTOFMEMORY;
    return page;
  }

  TSettingsPage(LPCSTR name, LPUNKNOWN outer, int dialogId, int titleId)
      : CBasePropertyPage(name, outer, dialogId, titleId), mDialogId(dialogId) {
    InitCommonControls();
  }
  ~TSettingsPage() override {
    if (mSettings) mSettings->Release();
  }

  // The template the page's controls are made from.
  int GetDialogId() const { return mDialogId; }

  // The object's settings (E_NOINTERFACE without them), then the page's values from them.
  HRESULT OnConnect(IUnknown* object) override {
    TInterface* settings = nullptr;
    if (!object || FAILED(object->QueryInterface(Iid, reinterpret_cast<void**>(&settings)))) return E_NOINTERFACE;
    if (mSettings) mSettings->Release();
    mSettings = settings;
    ReadValues();
    return S_OK;
  }
  // E_UNEXPECTED when nothing is connected.
  HRESULT OnDisconnect() override {
    if (!mSettings) return E_UNEXPECTED;
    mSettings->Release();
    mSettings = nullptr;
    return S_OK;
  }
  // The values go to the filter, and the page shows them again, clean.
  HRESULT OnApplyChanges() override {
    if (!mSettings) return E_UNEXPECTED;
    WriteValues();
    Show();
    m_bDirty = FALSE;
    return S_OK;
  }
  // WM_INITDIALOG shows the values; a command of a control is the page's; the rest the base's.
  INT_PTR OnReceiveMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_INITDIALOG) {
      Show();
      return 1;
    }
    if (message == WM_COMMAND && m_Dlg && !mShowing && OnCommand(LOWORD(wParam), HIWORD(wParam))) return 1;
    return CBasePropertyPage::OnReceiveMessage(window, message, wParam, lParam);
  }

 protected:
  virtual void ReadValues() = 0;
  virtual void WriteValues() = 0;
  virtual void ShowValues() = 0;
  // True when the command was the page's.
  virtual bool OnCommand(int id, int code) = 0;

  TInterface* Settings() const { return mSettings; }
  // Shows the values; the controls' notifications meanwhile change nothing.
  void Show() {
    if (!m_Dlg) return;
    mShowing = true;
    ShowValues();
    mShowing = false;
  }
  template <class T>
  void Change(T& field, T value) {
    if (field == value) return;
    field = value;
    SetDirty();
  }

  HWND Item(int id) const { return GetDlgItem(m_Dlg, id); }
  void ShowItem(int id, bool show) const { ShowWindow(Item(id), show ? SW_SHOW : SW_HIDE); }
  bool ItemShown(int id) const { return (GetWindowLongPtr(Item(id), GWL_STYLE) & WS_VISIBLE) != 0; }
  // Empties the list and adds the entries' texts in order.
  void Fill(int id, std::span<const SPageChoice> choices) const {
    SendDlgItemMessage(m_Dlg, id, CB_RESETCONTENT, 0, 0);
    for (const SPageChoice& choice : choices)
      SendDlgItemMessage(m_Dlg, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice.text));
  }
  // The entry of exactly that value, or none.
  static int IndexOf(std::span<const SPageChoice> choices, double value) {
    for (std::size_t i = 0; i < choices.size(); ++i)
      if (choices[i].value == value) return static_cast<int>(i);
    return -1;
  }
  void Select(int id, int index) const { SendDlgItemMessage(m_Dlg, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0); }
  // The selected entry, -1 for none.
  int Selected(int id) const { return static_cast<int>(SendDlgItemMessage(m_Dlg, id, CB_GETCURSEL, 0, 0)); }
  bool Checked(int id) const { return IsDlgButtonChecked(m_Dlg, id) == BST_CHECKED; }
  void Check(int id, bool on) const { CheckDlgButton(m_Dlg, id, on ? BST_CHECKED : BST_UNCHECKED); }
  void ShowNumber(int id, int value) const { SetDlgItemInt(m_Dlg, id, static_cast<UINT>(value), TRUE); }
  void ShowDecimal(int id, double value) const { SetDlgItemText(m_Dlg, id, UPageNumbers::Format(value).c_str()); }
  // The number the edit's first 15 characters start with; 0 for none.
  double ReadDecimal(int id) const {
    char text[16] = {};
    GetDlgItemText(m_Dlg, id, text, sizeof text);
    return UPageNumbers::Read(text);
  }
  // The edit's text as a signed integer; false when it is no number.
  bool ReadInteger(int id, int& value) const {
    BOOL translated = FALSE;
    const int read = static_cast<int>(GetDlgItemInt(m_Dlg, id, &translated, TRUE));
    if (translated) value = read;
    return translated != FALSE;
  }

 private:
  TInterface* mSettings = nullptr;  // one reference while connected
  int mDialogId;
  bool mShowing = false;
};
