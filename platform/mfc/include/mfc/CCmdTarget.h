#pragma once
// The root of the objects that take commands: windows, the application. A command (a menu item,
// an accelerator, a toolbar button or a control's notification) is offered by OnCmdMsg; each
// class decides where it goes next (a frame: itself, then the application; a dialog: itself,
// then its parent and the application).
#include "mfc/MessageMap.h"

// Filled instead of calling the handler when OnCmdMsg is only asked whether one exists.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
};

class CCmdTarget {
 public:
  CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;
  virtual ~CCmdTarget() = default;

  // nCode: CN_COMMAND, a control's notification code, CN_UPDATE_COMMAND_UI (extra a CCmdUI*) or
  // MAKELONG(code, WM_NOTIFY) (extra an AFX_NOTIFY*). The base searches this object's maps only;
  // TRUE when a handler took it (or, with handlerInfo, when one exists: it is then not called).
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
  // Runs the entries for (message, code, id) in map order, most derived first, until one takes
  // it: the first for a window message, the first answering TRUE for a command or notification.
  // With handlerInfo nothing runs and the first entry counts. TRUE when one took it.
  bool Dispatch(UINT message, UINT code, UINT id, WPARAM wParam, LPARAM lParam, void* extra,
                AFX_CMDHANDLERINFO* handlerInfo, LRESULT* result);
};
