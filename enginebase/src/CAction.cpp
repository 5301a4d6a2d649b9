/*
 * Runs one undoable step through the DoSelf and UndoSelf hooks and tracks in mDone whether its
 * effect currently stands.
 */
#include "enginebase/CAction.h"

#include "enginebase/CActionList.h"

bool CAction::Do(bool record) {
  if (DoSelf()) {
    if (record && CActionList::GetActionList()) CActionList::GetActionList()->AddAction(this);
    mDone = true;
  }
  return mDone;
}

bool CAction::Undo() {
  if (UndoSelf()) mDone = false;
  return !mDone;
}

bool CAction::DoSelf() { return false; }

bool CAction::UndoSelf() { return true; }
