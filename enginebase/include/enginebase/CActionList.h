#pragma once
// The actions in the order they were done and the position reached by undo and redo. Recording
// a new action discards every action after the position.
#include "enginebase/CPointerList.h"

class CAction;

class CActionList {
 public:
  // The new list becomes the process-wide one.
  CActionList();
  CActionList(const CActionList&) = delete;
  CActionList& operator=(const CActionList&) = delete;
  // Deletes every action. Leaves no process-wide list, even when a newer list is alive.
  virtual ~CActionList();

  // The most recently constructed list; null once any list has been destroyed since.
  static CActionList* GetActionList() { return sActionList; }

  // Discards the actions after the current one, then appends a (owned from now on) as current.
  void AddAction(CAction* a);
  // Deletes the actions after a, the last first; every action when a is null, none when a is not
  // in the list. When the current action goes, a becomes current.
  void ClearAfter(CAction* a);

  // An undone action is there to redo.
  bool CanDo() const;
  bool CanUndo() const { return mCurrent != nullptr; }
  // Redoes the action after the current one, which becomes current when that succeeds.
  void Do();
  // Undoes the current action; the one before it becomes current when that succeeds.
  void Undo();

 private:
  CAction* GetNextAction() const;

  static inline CActionList* sActionList = nullptr;

  CPointerList mActions;
  // The last action done, the one that Undo reverts.
  CAction* mCurrent = nullptr;
};
