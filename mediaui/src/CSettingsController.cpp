/*
 * Shared base of the settings controllers: it listens to entry fields and keeps small helpers for
 * showing, enabling and checking controls. WatchEntry stores a row with an action and a forget
 * function for each field; ListenToMessage runs the action when the field commits, and the forget
 * function when the field goes away.
 */
#include "mediaui/CSettingsController.h"

#include <algorithm>

#include "enginebase/UStringBuffer.h"
#include "mfc/CButton.h"
#include "mfc/CWnd.h"
#include "uikit/CEntryCombo.h"
#include "uikit/CEntryField.h"
#include "uikit/UWindowsUtils.h"

CSettingsController::~CSettingsController() = default;

char* CSettingsController::GetText(bool&) { return UStringBuffer::Text(""); }

bool CSettingsController::ListenToMessage(LONG message, const void* p1, const void* p2) {
  // A control that goes away is forgotten, so that another object made at its address is not
  // taken for it.
  if (message == kBroadcasterGoneMessage) {
    std::erase_if(mEntries, [p1](const SWatched& watched) {
      if (watched.broadcaster != p1) return false;
      // Clears the derived class's pointer before the row, and this function with it, is erased.
      watched.forget();
      return true;
    });
    // Called for each bound object, whichever one went away, so a forget function has to compare
    // the address with its own.
    for (const auto& bound : mBound) bound.second(static_cast<const CBroadcaster*>(p1));
  }
  if (message == kEntryCommittedMessage) {
    const auto found =
        std::find_if(mEntries.begin(), mEntries.end(), [p1](const SWatched& watched) { return watched.sender == p1; });
    if (found != mEntries.end()) {
      // A copy: the Enter member may hand over other controls, and with them this table.
      const std::function<void()> enter = found->enter;
      enter();
      return true;
    }
  }
  return CObjectController::ListenToMessage(message, p1, p2);
}

// The slot is captured by reference and must outlive the row, as a member of the controller does.
// Watch gets the old pointer by value, before the slot is overwritten.
void CSettingsController::WatchEntry(CEntryField*& slot, CEntryField* entry, std::function<void()> enter) {
  Watch(slot, entry, entry, std::move(enter), [&slot] { slot = nullptr; });
  slot = entry;
}

// For a combo the two addresses can differ: its removal is matched by the combo itself, a commit
// by what GetBroadcaster returns.
void CSettingsController::WatchEntry(CEntryCombo*& slot, CEntryCombo* entry, std::function<void()> enter) {
  Watch(slot, entry, entry ? entry->GetBroadcaster() : nullptr, std::move(enter), [&slot] { slot = nullptr; });
  slot = entry;
}

// Removing the old row first means that handing over the same field again leaves one row, with the
// new action. A null entry just ends the watch.
void CSettingsController::Watch(CBroadcaster* previous, CBroadcaster* entry, const void* sender,
                                std::function<void()> enter, std::function<void()> forget) {
  if (previous) {
    previous->RemoveListener(this);
    std::erase_if(mEntries, [previous](const SWatched& watched) { return watched.broadcaster == previous; });
  }
  if (!entry) return;
  entry->AddListener(this);
  mEntries.push_back({entry, sender, std::move(enter), std::move(forget)});
}

void CSettingsController::EnableControls(std::initializer_list<CWnd*> controls, bool enable) {
  for (CWnd* control : controls) UWindowsUtils::EnableWindow(control, enable);
}

void CSettingsController::ShowControls(std::initializer_list<CWnd*> controls, bool show) {
  for (CWnd* control : controls) UWindowsUtils::ShowWindow(control, show);
}

void CSettingsController::Check(CButton* button, bool checked) {
  if (button) button->SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
}

// A box in the indeterminate state counts as not checked.
bool CSettingsController::IsChecked(const CButton& button) { return button.GetCheck() == BST_CHECKED; }

// An address is entered once; for a known one the new forget function is dropped and the first
// stays.
void CSettingsController::Watch(const void* bound, std::function<void(const CBroadcaster*)> forget) {
  const bool known = std::any_of(mBound.begin(), mBound.end(), [bound](const auto& watched) { return watched.first == bound; });
  if (!known) mBound.emplace_back(bound, std::move(forget));
}

// A null pointer or a control without a window gives an empty text.
CString CSettingsController::TextOf(const CWnd* window) {
  CString text;
  if (window && window->GetSafeHwnd()) window->GetWindowText(text);
  return text;
}

char* CSettingsController::Scratch(const CString& text) { return UStringBuffer::Text(text); }
