#pragma once
// What every controller of the settings panels shares. A controller binds model objects to plain
// control pointers (it owns neither; any of them may be null), shows the model's values in the
// controls (Reflect) and takes the controls' values through the model's setters (Enter). A setter
// that stores nothing new (the validated value equals the stored one, or the value is refused)
// leaves the control showing the model's value again, so refused or corrected text snaps back.
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "enginebase/CObjectController.h"
#include "mediadata/CModelMonitor.h"
#include "mfc/CString.h"

class CButton;
class CEntryCombo;
class CEntryField;
class CWnd;

class CSettingsController : public CObjectController {
 public:
  CSettingsController() = default;
  // The listener's end unlinks it from its objects and controls; nothing is shown any more, as
  // the controls may be gone before their controller.
  ~CSettingsController() override;

  using CObjectController::GetText;
  // A short summary of the bound setting, a scratch text; clears `ok` (which the caller set)
  // when the setting cannot be used. Empty here, `ok` untouched.
  virtual char* GetText(bool& ok);

  // kEntryCommittedMessage from an entry that was given with WatchEntry runs its Enter member;
  // every other message goes to the base.
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override;

 protected:
  // Binding: the same object again does nothing; otherwise stops listening to the old one,
  // stores the new one (null allowed), listens to it and refreshes. An object destroyed while
  // bound is forgotten.
  template <class T>
  void Bind(CWatchedPointer<T>& bound, T* next) {
    if (Rebind(bound, next)) Refresh();
  }
  // Bind without the refresh, for an object bound together with others: true when `next` is
  // another object than the bound one.
  template <class T>
  bool Rebind(CWatchedPointer<T>& bound, T* next) {
    if (!bound.Set(*this, next)) return false;
    Watch(&bound, [&bound](const CBroadcaster* gone) { bound.Forget(gone); });
    return true;
  }
  // Points `slot` at `entry` and hears the commits of `entry` instead of those of the entry
  // `slot` held, running `enter` on each. Either may be null; an entry that goes leaves `slot`
  // null.
  void WatchEntry(CEntryField*& slot, CEntryField* entry, std::function<void()> enter);
  void WatchEntry(CEntryCombo*& slot, CEntryCombo* entry, std::function<void()> enter);

  // The Enter half of the pattern: when the setter stored nothing, the control shows the model's
  // value again.
  template <class Reflect>
  static void SnapBackUnless(bool changed, Reflect&& reflect) {
    if (!changed) std::forward<Reflect>(reflect)();
  }

  // Enables or disables, shows or hides each control; null ones are skipped.
  static void EnableControls(std::initializer_list<CWnd*> controls, bool enable);
  static void ShowControls(std::initializer_list<CWnd*> controls, bool show);
  // Ticks or clears a check box or radio button; a null one is skipped.
  static void Check(CButton* button, bool checked);
  static bool IsChecked(const CButton& button);
  // The window's text; empty for a null window.
  static CString TextOf(const CWnd* window);
  static char* Scratch(const CString& text);

 private:
  struct SWatched {
    CBroadcaster* broadcaster;
    const void* sender;  // what the commit's first pointer is
    std::function<void()> enter;
    std::function<void()> forget;  // clears the controller's pointer to the entry
  };
  void Watch(CBroadcaster* previous, CBroadcaster* entry, const void* sender, std::function<void()> enter,
             std::function<void()> forget);
  void Watch(const void* bound, std::function<void(const CBroadcaster*)> forget);

  std::vector<SWatched> mEntries;
  // How each bound pointer forgets an object that goes.
  std::vector<std::pair<const void*, std::function<void(const CBroadcaster*)>>> mBound;
};
