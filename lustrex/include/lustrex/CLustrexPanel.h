#pragma once
// The program's only page: the conversion list with its shared output settings, the list that
// shows it, the output settings and the output folder, the monitors that keep the settings
// consistent, the player that probes and previews files, and the loop that converts the list with
// the progress dialog. It keeps the list and its settings between runs in "Lustrex.ini".
//
// From a started conversion to its end the commands that change or replace the list, Convert,
// Open Settings and the size presets are disabled and drops on the list are refused: the loop
// holds the list's settings and items for the whole run. Remove and Preview need a selected row,
// Clear a row.
#include "enginebase/CBroadcaster.h"
#include "mediadata/CVideoBatch.h"
#include "mediadata/CVideoBatchFileNameMonitor.h"
#include "mediaruntime/CDirectShowWindow.h"
#include "mediaruntime/CFilePlaybackAdministrator.h"
#include "mediaui/CDirectoryPathPanel.h"
#include "mediaui/CVideoBatchListControl.h"
#include "mediaui/CVideoBatchLoop.h"
#include "mediaui/CVideoOutputPanel.h"
#include "mediaui/CVideoWriterMonitor3.h"
#include "mediaui/CWmVideoWriterMonitor.h"
#include "mfc/CStatic.h"
#include "uikit/CPanel.h"
#include "uikit/CProgressDialog.h"
#include "uikit/CWindowLocator.h"

class CCmdUI;

class CLustrexPanel : public CPanel, public CListener {
 public:
  // The automatic state file in the data folder.
  static constexpr const char* kStateFile = "Lustrex.ini";

  CLustrexPanel();

  CVideoBatch& GetBatch() { return mBatch; }
  CVideoBatchListControl& GetList() { return mList; }
  CDirectoryPathPanel& GetFolderPanel() { return mFolderPanel; }
  CVideoOutputPanel& GetSettingsPanel() { return mSettingsPanel; }
  CProgressDialog& GetProgressDialog() { return mProgressDialog; }
  // From a Start that ran an item until the loop's end.
  bool IsConverting() const { return mLoop.IsRunning(); }

  // The loop's end and the progress dialog's cancel.
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override;

  // The commands, also reached through the command map.
  void Convert();
  // A size preset's command (the Size menu); another id does nothing.
  void ApplySizePreset(UINT command);

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnClose();
  void OnDestroy();
  void OnSize(UINT type, int width, int height);

  void OnAdd();
  void OnRemove();
  void OnClear();
  void OnPreview() { mList.ShellOpen(); }
  void OnOpenList();
  void OnSaveList();
  void OnOpenSettings();
  void OnSaveSettings();
  // Enabled only while no conversion runs.
  void OnUpdateWhileIdle(CCmdUI* ui);
  // Remove and Preview act on the selected rows, Clear on a list with rows: without them they are
  // greyed, as the buttons of a command that would do nothing are.
  void OnUpdateRemove(CCmdUI* ui);
  void OnUpdateClear(CCmdUI* ui);
  void OnUpdatePreview(CCmdUI* ui);

  DECLARE_MESSAGE_MAP()

 private:
  // What closing and destroying share: the file check and the run stopped, the player let go,
  // the state saved.
  void Shutdown();
  // Cancels a running file check and pumps until its end has reached the list.
  void StopFileCheck();
  // The video window back to the player, after a run or a start that ran nothing.
  void ReturnVideoWindow();
  // The frame's menu and toolbar states brought up to date now.
  void RefreshCommands();
  // Drops on the list are taken only while no conversion runs.
  void AcceptDrops(bool accept);
  bool HasSelection() const;

  CVideoBatch mBatch;
  CDirectoryPathPanel mFolderPanel;
  CVideoOutputPanel mSettingsPanel;
  CVideoBatchFileNameMonitor mFileNameMonitor;
  CVideoWriterMonitor3 mWriterMonitor;
  CWmVideoWriterMonitor mWmMonitor{false};
  CFilePlaybackAdministrator mPlaybackAdministrator;
  CVideoBatchLoop mLoop;
  CWindowLocator mListLocator, mSettingsLocator, mFolderLocator;
  CProgressDialog mProgressDialog;
  CDirectShowWindow mVideoWindow;
  CStatic mSettingsPlace, mFolderPlace;
  CVideoBatchListControl mList;
};
