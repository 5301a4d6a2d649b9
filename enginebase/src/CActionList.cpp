/*
 * Keeps an undo history in which mCurrent marks the last action done, or is null before the first.
 * Undo and Do move that mark one step when the action succeeds, and AddAction first deletes the
 * undone actions that follow it.
 */
#include "enginebase/CActionList.h"

#include "enginebase/CAction.h"

CActionList::CActionList() { sActionList = this; }

CActionList::~CActionList() {
  sActionList = nullptr;
  mCurrent = nullptr;
  ClearAfter(nullptr);
}

void CActionList::AddAction(CAction* a) {
  ClearAfter(mCurrent);
  mActions.Add(a);
  mCurrent = a;
}

void CActionList::ClearAfter(CAction* a) {
  int first = 0;
  if (a) {
    const int index = mActions.GetIndex(a);
    if (index < 0) return;
    first = index + 1;
  }
  // Runs backwards so that a removal leaves the indexes still to visit unchanged.
  for (int i = mActions.GetItemCount() - 1; i >= first; --i) {
    auto* action = static_cast<CAction*>(mActions.GetAt(i));
    mActions.RemoveAt(i);
    // Never left pointing at a deleted action: the position falls back to a.
    if (action == mCurrent) mCurrent = a;
    delete action;
  }
}

bool CActionList::CanDo() const { return GetNextAction() != nullptr; }

void CActionList::Do() {
  CAction* next = GetNextAction();
  if (next && next->Do(false)) mCurrent = next;
}

void CActionList::Undo() {
  if (mCurrent && mCurrent->Undo())
    mCurrent = static_cast<CAction*>(mActions.GetPrevious(mCurrent));
}

CAction* CActionList::GetNextAction() const {
  return static_cast<CAction*>(mCurrent ? mActions.GetNext(mCurrent) : mActions.GetAt(0));
}
