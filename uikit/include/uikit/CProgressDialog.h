#pragma once
// The modeless window that shows how a long task goes: its text, the time passed, the time left
// and a bar, and the same for the detail level when the task has one. It polls the task's
// progress action once a second and never drives the task: Cancel, Escape and the close box only
// broadcast kProgressCanceledMessage, and the owner cancels the task and calls End when the task
// has ended. UI thread only.
#include "enginebase/CBroadcaster.h"
#include "mfc/CDialog.h"
#include "mfc/CProgressCtrl.h"
#include "mfc/CStatic.h"
#include "uikit/CTimer.h"

class CWindowsProgressAction;

constexpr LONG kProgressCanceledMessage = 665034;  // first pointer: the dialog

class CProgressDialog : public CDialog, public CBroadcaster, public CListener {
 public:
  explicit CProgressDialog(CWnd* parent = nullptr);
  ~CProgressDialog() override;

  // The action polled from now on; not owned.
  void SetAction(CWindowsProgressAction* action) { mAction = action; }
  // Makes the window when there is none, titles and shows it, and polls every second.
  void Start(const char* title);
  // Stops polling and closes the window; the dialog can be started again.
  void End();
  // One poll of the action.
  void UpdateProgress();

  bool ListenToMessage(LONG message, const void* p1, const void* p2) override;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  // Stops polling and broadcasts the cancel; the window stays.
  void OnCancel() override;
  void OnClose();
  void OnDestroy();

  DECLARE_MESSAGE_MAP()

 private:
  void ShowDetail(bool shown);

  CTimer mTimer;
  CWindowsProgressAction* mAction = nullptr;
  CStatic mDetailTimeLeft;
  CStatic mTimeLeft;
  CStatic mDetailTimePassed;
  CStatic mTimePassed;
  CProgressCtrl mDetailBar;
  CStatic mDetailText;
  CProgressCtrl mBar;
  CStatic mText;
};
