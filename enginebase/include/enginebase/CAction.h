#pragma once
// One undoable change: DoSelf makes it, UndoSelf reverts it. A done action can record itself in
// the process-wide action list, which then owns it.

class CAction {
 public:
  CAction() = default;
  CAction(const CAction&) = delete;
  CAction& operator=(const CAction&) = delete;
  virtual ~CAction() = default;

  // Makes the change. With record, a successful change is appended to CActionList's process-wide
  // list (when there is one), which takes ownership; record an action once and allocate it with
  // new. Returns whether the action is done, so an action already done stays done even when
  // DoSelf fails again.
  bool Do(bool record);
  // Reverts the change; returns whether the action is undone afterwards.
  bool Undo();

  bool IsDone() const { return mDone; }

 protected:
  virtual bool DoSelf();
  virtual bool UndoSelf();

 private:
  bool mDone = false;
};
