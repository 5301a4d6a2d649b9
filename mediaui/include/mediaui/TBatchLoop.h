#pragma once
// What the batch loops of files and of CD tracks share: they convert the items of a list one
// after another with one administrator, and are the progress action of the run ("Converting 2
// out of 3 files...", the fraction of the items' input duration done, the time left). Each item's
// output (for a list, its folder and the item's name, UDirectShowBridge::GetOutputPath) is checked
// first: an output that is the input fails the item, and an existing file is overwritten only when
// the user says so ("Apply to All" answers the rest of the run). The items that failed are named
// in one message at the end.
//
// The run converts a copy of the list taken at Start, so nothing done to the list meanwhile
// (removing, clearing, loading another) reaches it. A Cancel that comes while an item is being set
// up (inside the overwrite question or an administrator's error box, which may run inside the
// administrator's own broadcast) is taken when that prompt returns: the run ends there without
// deleting an administrator that is still in use. UI thread only.
#include <functional>
#include <memory>
#include <vector>

#include "mediaruntime/CDirectShowLoop.h"
#include "mediaui/UDirectShowBridge.h"
#include "mfc/CWaitCursor.h"
#include "mfc/CWinApp.h"
#include "uikit/CRepeatPrompter.h"
#include "winkit/CWindowsProgressAction.h"
#include "winkit/UFileUtils.h"

template <class Batch, class Item>
class TBatchLoop : public CDirectShowLoop, public CWindowsProgressAction {
 public:
  TBatchLoop() = default;

  // The list to convert at the next Start; not owned.
  void SetBatch(Batch* batch) { mBatch = batch; }
  Batch* GetBatch() const { return mBatch; }

  // Takes a copy of the list and its items to convert, sums their durations, forgets "Apply to
  // All" and starts the first item that can be started. False while a run goes on, and when no
  // item could be started.
  bool Start() override {
    if (mRunning) return false;
    EndRun();
    mFailedItems.clear();
    StartProgress();
    if (mBatch) {
      mRunBatch.reset(static_cast<Batch*>(mBatch->Clone()));
      CollectItems(*mRunBatch, mItems);
      for (const Item* item : mItems) mTotalDuration += GetItemDuration(*item);
    }
    mOverwritePrompter.Reset();
    mRunning = true;
    const bool started = CDirectShowLoop::Start();
    if (!GetAdministrator()) EndRun();  // nothing was broadcast, nothing runs
    return started;
  }
  // The run loop's cancel, with no failure message; during an item's prompt, when it returns.
  void Cancel() override {
    if (!mRunning) return;
    if (mSettingUp) {
      mCancelRequested = true;
      return;
    }
    mFailedItems.clear();
    EndRun();
    CDirectShowLoop::Cancel();
  }
  bool NextItem() override {
    if (!mRunBatch || mCancelRequested) return false;
    if (Item* item = GetCurrentItem()) mDoneDuration += GetItemDuration(*item);
    ++mIndex;
    return GetCurrentItem() != nullptr;
  }
  void FailItem() override {
    if (Item* item = GetCurrentItem(); item && !mCancelRequested) mFailedItems.push_back(item);
  }
  void FinishLoop() override {
    if (mCancelRequested) mFailedItems.clear();
    if (!mFailedItems.empty()) {
      CString text = GetFailureHeading();
      for (const Item* item : mFailedItems) text += GetFailureLine(*item) + "\n";
      AfxMessageBox(text);
    }
    mFailedItems.clear();
    EndRun();
  }
  // From Start until the run's end.
  bool IsRunning() const { return mRunning; }

  CString GetText() override {
    mText = "";
    if (GetCurrentItem()) {
      const int count = static_cast<int>(mItems.size());
      mText.Format("Converting %d out of %d %s%s...", mIndex + 1, count, GetItemNoun(), count > 1 ? "s" : "");
    }
    return mText;
  }
  double GetProgress() override {
    if (!(mTotalDuration > 0)) return 0;
    const Item* item = GetCurrentItem();
    if (CWindowsProgressAction* action = GetItemAction(); action && item)
      return (action->GetProgress() * GetItemDuration(*item) + mDoneDuration) / mTotalDuration;
    return mDoneDuration / mTotalDuration;
  }
  CProgressAction* GetChildAction() override { return GetItemAction(); }
  // On the last item, the item's own estimate.
  double GetEstimateTime() override {
    CWindowsProgressAction* action = GetItemAction();
    return IsLastItem() && action ? action->GetEstimateTime() : CWindowsProgressAction::GetEstimateTime();
  }

  // The item being converted (of the run's copy); null between runs.
  Item* GetCurrentItem() const {
    return mIndex >= 0 && mIndex < static_cast<int>(mItems.size()) ? mItems[static_cast<std::size_t>(mIndex)] : nullptr;
  }
  // The run's items that failed so far; emptied by the failure message.
  const std::vector<Item*>& GetFailedItems() const { return mFailedItems; }

 protected:
  // The copy of the list the run converts; null between runs.
  Batch* GetRunBatch() const { return mRunBatch.get(); }
  // The items of the list to convert, in order: every item here.
  virtual void CollectItems(Batch& batch, std::vector<Item*>& items) = 0;
  virtual double GetItemDuration(const Item& item) const = 0;
  // The item's input file, empty for an item without one.
  virtual CString GetItemInput(const Item& item) const = 0;
  // Where the item is written.
  virtual CString GetItemOutputPath(const Item& item) const = 0;
  // What the progress text calls an item ("file").
  virtual const char* GetItemNoun() const { return "file"; }
  virtual CString GetFailureHeading() const = 0;
  virtual CString GetFailureLine(const Item& item) const = 0;
  // The running item's progress action: the administrator's, when it is one.
  CWindowsProgressAction* GetItemAction() const { return dynamic_cast<CWindowsProgressAction*>(GetAdministrator()); }

  // Output check, then `apply` under a wait cursor, Create and Play; false fails the item. A
  // cancel heard during a prompt gives false too, and stops what the item had started.
  bool RunItem(const std::function<void(Batch&, Item&)>& apply) {
    CDirectShowAdministrator* administrator = GetAdministrator();
    Item* item = GetCurrentItem();
    if (!administrator || !item) return false;
    ++mSettingUp;
    bool started = ValidateFileItem() && !mCancelRequested;
    if (started) {
      CWaitCursor wait;
      apply(*mRunBatch, *item);
      started = administrator->Create() && !mCancelRequested && administrator->Play();
      if (mCancelRequested) {
        administrator->Stop();
        administrator->Release();
        started = false;
      }
    }
    --mSettingUp;
    return started;
  }
  // The output may not be the input (by file identity), and an existing one is asked about.
  bool ValidateFileItem() {
    const Item* item = GetCurrentItem();
    if (!item) return false;
    const CString output = GetItemOutputPath(*item);
    if (UFileUtils::IsSameFile(GetItemInput(*item), output)) return false;
    if (!UFileUtils::FileExist(output)) return true;
    CString question;
    question.Format("The file %s already exists. Do you want to overwrite?", static_cast<const char*>(output));
    return mOverwritePrompter.Prompt(question);
  }
  bool IsLastItem() const { return GetCurrentItem() && mIndex + 1 == static_cast<int>(mItems.size()); }

 private:
  void EndRun() {
    mRunning = false;
    mCancelRequested = false;
    mIndex = -1;
    mItems.clear();
    mTotalDuration = 0;
    mDoneDuration = 0;
    mRunBatch.reset();
  }

  CRepeatPrompter mOverwritePrompter;
  Batch* mBatch = nullptr;
  std::unique_ptr<Batch> mRunBatch;
  std::vector<Item*> mItems;
  int mIndex = -1;
  double mTotalDuration = 0;
  double mDoneDuration = 0;
  std::vector<Item*> mFailedItems;
  bool mRunning = false;
  int mSettingUp = 0;
  bool mCancelRequested = false;
  CString mText;
};
