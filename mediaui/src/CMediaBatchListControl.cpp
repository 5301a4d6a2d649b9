/*
 * Lists the files of a CMediaBatch and lets the user add, remove, play and open them. Add and
 * OnDropFiles queue paths in mChecker, and StartChecker runs it beside a progress dialog. The
 * checker's finished message arrives in ListenToMessage, where FinishAdd moves the accepted items
 * into the batch. Playback goes through mPlaybackAdministrator, which may be null, and follows the
 * selected row.
 */
#include "mediaui/CMediaBatchListControl.h"

#include "mediadata/CMediaBatch.h"
#include "mediaruntime/CFilePlaybackAdministrator.h"
#include "mediaui/ResourceIds.h"
#include "mediaui/UDirectShowBridge.h"
#include "mfc/CWaitCursor.h"
#include "mfc/CWinApp.h"
#include "uikit/CDirectoryPath.h"
#include "uikit/CDropFileList.h"
#include "uikit/CFilePath.h"
#include "uikit/CFilePrompter.h"
#include "uikit/CRegistry.h"
#include "uikit/UShellUtils.h"

BEGIN_MESSAGE_MAP(CMediaBatchListControl, CObjectListControl)
  ON_WM_CREATE()
  ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, &CMediaBatchListControl::OnItemchanged)
  ON_NOTIFY_REFLECT(NM_DBLCLK, &CMediaBatchListControl::OnDoubleClick)
  ON_WM_DROPFILES()
END_MESSAGE_MAP()

CMediaBatchListControl::CMediaBatchListControl() {
  mProgressDialog.AddListener(this);
  mChecker.AddListener(this);
}

CMediaBatchListControl::~CMediaBatchListControl() {
  // A check still running is stopped before its items could reach a list that is gone.
  mChecker.Cancel();
  SetObject(nullptr);
}

// Gives null when no object is set or it is not a CMediaBatch, so callers must test the result.
CMediaBatch* CMediaBatchListControl::GetBatch() const {
  CPersistObject* object = GetObject();
  return object && object->IsInstanceOf(CMediaBatch::kType) ? static_cast<CMediaBatch*>(object) : nullptr;
}

void CMediaBatchListControl::Add() {
  // One check runs at a time; otherwise new paths would join the queue of a check under way.
  if (!mPlaybackAdministrator || IsChecking()) return;
  // Playback ends before the prompt opens, and stays ended if the prompt is cancelled.
  mPlaybackAdministrator->Stop();
  mPlaybackAdministrator->Release();
  CRegistry registry("Open", "File Type");
  CFilePrompter prompter(&registry);
  FillFilePrompter(prompter);
  if (!prompter.PromptOpen(true)) return;
  CWaitCursor wait;
  for (int i = 0; i < prompter.GetSelectedCount(); ++i)
    mChecker.AddPendingPath(std::make_unique<CFilePath>(prompter.GetFile(i)));
  StartChecker();
}

void CMediaBatchListControl::Remove() {
  CMediaBatch* batch = GetBatch();
  if (!batch) return;
  CPointerList rows;
  GetSelection(rows);
  // The items are collected before any removal, because removing a file changes the rows that the
  // selection points to.
  std::vector<CAudioReader*> items;
  for (int i = 0; i < rows.GetItemCount(); ++i)
    items.push_back(static_cast<CAudioReader*>(static_cast<CObjectDisplay*>(rows.GetAt(i))->GetObject()));
  for (CAudioReader* item : items) {
    // The batch lets go of the item before it is deleted, so it never holds a dangling pointer.
    batch->RemoveFile(item);
    delete item;
  }
}

void CMediaBatchListControl::Clear() {
  CMediaBatch* batch = GetBatch();
  if (!batch) return;
  // Deselecting first lets OnItemchanged look at the rows while their items still exist.
  SelectAll(false);
  // Counting down keeps the remaining indexes valid as files are removed.
  for (int i = batch->GetFileCount() - 1; i >= 0; --i) {
    CAudioReader* item = batch->GetFile(i);
    batch->RemoveFile(item);
    delete item;
  }
}

void CMediaBatchListControl::ShellOpen() {
  if (CAudioReader* item = GetSelectedItem()) UShellUtils::Open(item->GetInputFile().GetFilePath());
}

void CMediaBatchListControl::Play() {
  if (!mPlaybackAdministrator) return;
  // A paused file resumes whatever row is selected. A file already playing is left alone, and a
  // new one is started from the selection just when playback is stopped.
  if (mPlaybackAdministrator->IsPaused()) {
    mPlaybackAdministrator->Play();
    return;
  }
  if (!mPlaybackAdministrator->IsStopped()) return;
  CAudioReader* item = GetSelectedItem();
  if (!item) {
    AfxMessageBox(GetSelectPrompt());
    return;
  }
  UDirectShowBridge::Apply(*item, *mPlaybackAdministrator, false);
  if (mPlaybackAdministrator->Create()) mPlaybackAdministrator->Play();
}

void CMediaBatchListControl::Pause() {
  if (mPlaybackAdministrator) mPlaybackAdministrator->Pause();
}

void CMediaBatchListControl::Stop() {
  if (!mPlaybackAdministrator) return;
  mPlaybackAdministrator->Stop();
  mPlaybackAdministrator->Release();
}

void CMediaBatchListControl::FinishAdd() {
  CMediaBatch* batch = GetBatch();
  // After a cancel nothing is added, not even items that had already been accepted.
  if (batch && !mChecker.IsCanceled()) {
    // release() passes ownership to the batch; Remove and Clear later take it back and delete the
    // item.
    for (std::unique_ptr<CAudioReader>& item : mChecker.TakeAcceptedItems()) batch->AddFile(item.release());
    InformRejectedFiles(mChecker.GetRejectedPaths());
  }
  // Cleared after the rejected paths have been reported, so the next check starts with an empty
  // queue.
  mChecker.Clear();
  mProgressDialog.End();
}

// Flattens a path into the files it contains. True means that list now owns path itself, so the
// caller must detach it from its former owner or it would be deleted twice. A folder gives false
// and stays with its owner, though its files have moved to the list. A folder holding a.avi and a
// subfolder with b.avi yields b.avi, then a.avi.
bool CMediaBatchListControl::Unwind(CPath* path, std::vector<std::unique_ptr<CPath>>& list) {
  if (!path) return false;
  if (!path->IsDir()) {
    list.emplace_back(path);
    return true;
  }
  auto* folder = static_cast<CDirectoryPath*>(path);
  // Counting down keeps the indexes valid while LetLoose takes entries out of the folder.
  for (int i = folder->GetPathCount() - 1; i >= 0; --i) {
    CPath* contained = folder->GetPath(i);
    if (Unwind(contained, list)) folder->LetLoose(contained);
  }
  return false;
}

UINT CMediaBatchListControl::GetImageListResource(int& width, int& height) {
  width = 16;
  height = 15;
  return mediaui::kFileListImagesId;
}

int CMediaBatchListControl::GetObjectImage(CPersistObject* object) {
  // Image 1 marks items with a video stream, image 0 those without.
  return static_cast<CAudioReader*>(object)->GetVideoInput().GetVideoInfo().GetVideoType() != kVideoNone ? 1 : 0;
}

CPersistList* CMediaBatchListControl::GetList(CPersistObject* object) {
  return object && object->IsInstanceOf(CMediaBatch::kType) ? static_cast<CMediaBatch*>(object)->GetFiles() : nullptr;
}

CObjectDisplay* CMediaBatchListControl::CreateChildDisplay(CPersistObject*) { return new CMediaBatchListDisplay(this); }

bool CMediaBatchListControl::ListenToMessage(LONG message, const void* p1, const void* p2) {
  // Comparing p1 tells this control's own dialog from other senders. Cancelling does not close the
  // dialog; FinishAdd does that when the checker reports its end.
  if (message == kProgressCanceledMessage && p1 == &mProgressDialog) {
    mChecker.Cancel();
    return true;
  }
  if (message == kThreadFinishedMessage && p1 == &mChecker) {
    FinishAdd();
    return true;
  }
  return CObjectListControl::ListenToMessage(message, p1, p2);
}

int CMediaBatchListControl::OnCreate(LPCREATESTRUCT create) {
  // Returning -1 makes Windows abandon the creation of the window.
  if (CObjectListControl::OnCreate(create) == -1) return -1;
  DragAcceptFiles();
  EnableToolTips();
  return 0;
}

void CMediaBatchListControl::OnItemchanged(NMHDR* header, LRESULT* result) {
  // uOldState means something just when uChanged has LVIF_STATE, so both are tested. The file
  // paths are compared to tell whether this row is the one loaded for playback.
  const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
  const CAudioReader* item = static_cast<CAudioReader*>(GetRowObject(change->iItem));
  // Leaving the row that is playing stops it.
  if ((change->uChanged & LVIF_STATE) && (change->uOldState & LVIS_SELECTED) && mPlaybackAdministrator && item &&
      mPlaybackAdministrator->GetFilePath() == item->GetInputFile().GetFilePath())
    mPlaybackAdministrator->Stop();
  CObjectListControl::OnItemchanged(header, result);
}

void CMediaBatchListControl::OnDoubleClick(NMHDR*, LRESULT* result) {
  *result = 0;
  ShellOpen();
}

void CMediaBatchListControl::OnDropFiles(HDROP drop) {
  if (!IsChecking()) {
    CWaitCursor wait;
    CDropFileList dropped(drop);
    // Counting down, since LetLoose can shorten the list of dropped paths.
    for (int i = dropped.GetPathCount() - 1; i >= 0; --i) {
      CPath* path = dropped.GetPath(i);
      std::vector<std::unique_ptr<CPath>> taken;
      // A dropped file now belongs to taken, so dropped must give it up; a dropped folder stays
      // with dropped.
      if (Unwind(path, taken)) dropped.LetLoose(path);
      for (std::unique_ptr<CPath>& each : taken) mChecker.AddPendingPath(std::move(each));
    }
    StartChecker();
  }
  // Frees the memory Windows holds for the drop, which is needed even when a running check makes
  // the drop ignored.
  DragFinish(drop);
  Default();
}

void CMediaBatchListControl::StartChecker() {
  mChecker.Execute(0);
  mProgressDialog.SetAction(&mChecker);
  mProgressDialog.Start("Adding files...");
}

CAudioReader* CMediaBatchListControl::GetSelectedItem() {
  CObjectDisplay* row = GetSelection();
  return row ? static_cast<CAudioReader*>(row->GetObject()) : nullptr;
}

// Rows

CMediaBatchListDisplay::~CMediaBatchListDisplay() { mOutputFile.Set(*this, nullptr); }

bool CMediaBatchListDisplay::SetObject(CPersistObject* object) {
  if (!CObjectListDisplay::SetObject(object)) return false;
  auto* item = object && object->IsInstanceOf(CAudioReader::kType) ? static_cast<CAudioReader*>(object) : nullptr;
  // The row follows the output file as well as the item, so that a new output path redraws it. An
  // object of another type unbinds it.
  mOutputFile.Set(*this, item ? &item->GetOutputFile() : nullptr);
  return true;
}

bool CMediaBatchListDisplay::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  if (code == kPersistFileFilePathCode && mOutputFile.IsSentBy(sender)) {
    DisplayChanged(this);
    return true;
  }
  return CObjectListDisplay::Respond(code, sender, value1, value2);
}

bool CMediaBatchListDisplay::ListenToMessage(LONG message, const void* p1, const void* p2) {
  // The pointer is dropped without touching the dead broadcaster. The message still goes on to the
  // base class, which may follow the same sender.
  if (message == kBroadcasterGoneMessage) mOutputFile.Forget(static_cast<const CBroadcaster*>(p1));
  return CObjectListDisplay::ListenToMessage(message, p1, p2);
}
