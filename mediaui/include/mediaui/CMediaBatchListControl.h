#pragma once
// A conversion list (CMediaBatch) as a report list, one row per item. Files are added by the open
// prompt or by dropping files and folders; they reach the list only after the file checker has
// probed them on its worker ("Adding files..." in the progress dialog), and the rejected ones are
// named in one message. Rows can be removed, cleared, played through the list's playback
// administrator and opened in the desktop's player.
//
// One check runs at a time: an Add or a drop while one runs is ignored.
#include "mediadata/CModelMonitor.h"
#include "mediaui/CBatchFileChecker.h"
#include "objectviews/CObjectListControl.h"
#include "objectviews/CObjectListDisplay.h"
#include "uikit/CProgressDialog.h"
#include "win32/Shell.h"

class CFilePlaybackAdministrator;
class CFilePrompter;
class CMediaBatch;
class CPersistFile;

class CMediaBatchListControl : public CObjectListControl {
 public:
  CMediaBatchListControl();
  ~CMediaBatchListControl() override;

  // Not owned; null detaches. Add closes its file first; Play uses it.
  void SetPlaybackAdministrator(CFilePlaybackAdministrator* administrator) { mPlaybackAdministrator = administrator; }
  // The bound list, null for none.
  CMediaBatch* GetBatch() const;

  // The open prompt, then the check of the chosen files.
  virtual void Add();
  // Removes and deletes the selected items, in selection order.
  virtual void Remove();
  // Removes and deletes every item, the last first.
  virtual void Clear();
  virtual void FillFilePrompter(CFilePrompter& prompter) {}
  // One message naming the paths; nothing for none.
  virtual void InformRejectedFiles(const std::vector<CPath*>& paths) {}
  // The first selected item's input file with the desktop's opener.
  void ShellOpen();
  // Plays the selected item, or goes on after a pause; asks for a selection first.
  void Play();
  void Pause();
  void Stop();
  // The checker's end: its items join the list (unless it was cancelled), its rejections are told.
  void FinishAdd();
  // A path that is no folder goes into `list` (true); a folder's contents go in instead, the last
  // first, each taken one let loose by the folder (false). Null: false.
  static bool Unwind(CPath* path, std::vector<std::unique_ptr<CPath>>& list);

  // Whether the checker is busy with added files.
  bool IsChecking() const { return mChecker.IsRunning(); }
  CBatchFileChecker& GetChecker() { return mChecker; }
  CProgressDialog& GetProgressDialog() { return mProgressDialog; }

  // The file lists' row images: a video file's, or a sound's for an input without video.
  UINT GetImageListResource(int& width, int& height) override;
  int GetObjectImage(CPersistObject* object) override;
  CPersistList* GetList(CPersistObject* object) override;
  CObjectDisplay* CreateChildDisplay(CPersistObject* item) override;
  // The progress dialog's cancel and the checker's end.
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override;

 protected:
  void SetWantVideo(bool wantVideo) { mChecker.SetWantVideo(wantVideo); }
  // The text of "Please select a ... to play.".
  virtual const char* GetSelectPrompt() const { return "Please select a file to play."; }

  int OnCreate(LPCREATESTRUCT create);
  void OnItemchanged(NMHDR* header, LRESULT* result) override;
  void OnDoubleClick(NMHDR* header, LRESULT* result);
  void OnDropFiles(HDROP drop);

  DECLARE_MESSAGE_MAP()

 private:
  void StartChecker();
  CAudioReader* GetSelectedItem();

  CProgressDialog mProgressDialog;
  CBatchFileChecker mChecker;
  CFilePlaybackAdministrator* mPlaybackAdministrator = nullptr;
};

// One row: it redraws when its item's output name changes.
class CMediaBatchListDisplay : public CObjectListDisplay {
 public:
  explicit CMediaBatchListDisplay(CObjectDisplay* parent) : CObjectListDisplay(parent) {}
  ~CMediaBatchListDisplay() override;

  bool SetObject(CPersistObject* object) override;
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override;

 private:
  CWatchedPointer<CPersistFile> mOutputFile;
};
