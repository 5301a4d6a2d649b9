/*
 * Mirrors an object and its items as a tree of displays. SetObject starts listening to the object
 * and its child list and builds one child per item; later list messages add or remove single
 * children. Handles come from the parent, which is asked to create, find and dispose of them, and
 * DisplayChanged passes up to the root. Here the creation hooks return null or 0, so this class
 * alone builds no children.
 */
#include "enginebase/CObjectDisplay.h"

#include "enginebase/CPersistList.h"

CObjectDisplay::CObjectDisplay(CObjectDisplay* parent) : mParent(parent) {}

CObjectDisplay::~CObjectDisplay() {
  // Detaches from the object and its list, so neither keeps a listener that is gone.
  CObjectDisplay::SetObject(nullptr);
  // Children built from a child list set without an object.
  CObjectDisplay::RemoveChildren();
}

bool CObjectDisplay::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  if (!IsSource(sender) || (code != kListItemAddedCode && code != kListItemRemovedCode))
    return CListener::Respond(code, sender, value1, value2);
  // For both list messages value1 carries the item; value2 is read as its index only when one is
  // added.
  auto* item = reinterpret_cast<CPersistObject*>(value1);
  if (code == kListItemAddedCode) {
    CreateChild(item, static_cast<int>(value2));
  } else if (CObjectDisplay* child = FindChildDisplay(item)) {
    RemoveChildAt(mChildren.GetIndex(child));
  }
  return true;
}

CObjectDisplay::DisplayHandle CObjectDisplay::CreateDisplayHandle(CPersistObject* item, int index) {
  if (!mParent) return 0;
  const int count = mParent->GetChildDisplayCount();
  // An index outside 0 to count means the end, which is how the -1 from CreateChildren appends.
  if (index < 0 || index > count) index = count;
  const DisplayHandle handle = mParent->CreateChildDisplayHandle(this, item, index);
  mParent->DisplayChanged(mParent);
  return handle;
}

CObjectDisplay::DisplayHandle CObjectDisplay::CreateChildDisplayHandle(CObjectDisplay*,
                                                                       CPersistObject*, int) {
  return 0;
}

void CObjectDisplay::DisposeDisplayHandle() {
  if (!mParent) return;
  mParent->DisposeChildDisplayHandle(this);
  mParent->DisplayChanged(mParent);
}

void CObjectDisplay::DisposeChildDisplayHandle(CObjectDisplay*) {}

void CObjectDisplay::DisplayChanged(CObjectDisplay* display) {
  if (mParent) mParent->DisplayChanged(display);
}

// Returns false when the object is already shown. Otherwise the old children are deselected while
// they still exist, the listener moves to the new object, and Refresh rebuilds the children. mBusy
// is true throughout the switch.
bool CObjectDisplay::SetObject(CPersistObject* o) {
  if (o == mObject) return false;
  SelectAll(false);
  mBusy = true;
  if (mObject) mObject->RemoveListener(this);
  mObject = o;
  if (o) o->AddListener(this);
  SetChildList(o ? GetList(o) : nullptr);
  Refresh();
  mBusy = false;
  return true;
}

CPersistList* CObjectDisplay::GetList(CPersistObject*) { return nullptr; }

void CObjectDisplay::Refresh() {
  RemoveChildren();
  CreateChildren();
}

void CObjectDisplay::RemoveChildren() {
  // Backwards, because each removal shortens the list.
  for (int i = GetChildDisplayCount() - 1; i >= 0; --i) RemoveChildAt(i);
}

void CObjectDisplay::RemoveChildDisplay(CObjectDisplay* child) {
  if (!child) return;
  // Detached first, so the child drops its listeners and its own children while it is still a
  // complete object.
  child->SetObject(nullptr);
  delete child;
}

void CObjectDisplay::CreateChildren() {
  CPersistList* source = GetChildItems();
  if (!source) return;
  for (int i = 0; i < source->GetItemCount(); ++i) CreateChild(source->GetAt(i), -1);
}

// The handle is created before the child joins mChildren, so the count used to limit the index
// does not include it. SetObject comes last, because it builds the grandchildren, whose handles
// may need this child's handle and place in the list. An item for which CreateChildDisplay returns
// null is skipped.
CObjectDisplay* CObjectDisplay::CreateChild(CPersistObject* item, int index) {
  CObjectDisplay* child = CreateChildDisplay(item);
  if (!child) return nullptr;
  child->CreateDisplayHandle(item, index);
  mChildren.Add(child, index);
  child->SetObject(item);
  return child;
}

CObjectDisplay* CObjectDisplay::CreateChildDisplay(CPersistObject*) { return nullptr; }

CObjectDisplay::DisplayHandle CObjectDisplay::GetDisplayHandle() {
  return mParent ? mParent->GetChildDisplayHandle(this) : 0;
}

CObjectDisplay::DisplayHandle CObjectDisplay::GetChildDisplayHandle(CObjectDisplay*) { return 0; }

void CObjectDisplay::SetObjectText(char*, LONG) {}

void CObjectDisplay::Redraw() {}

void CObjectDisplay::Select(bool selected) {
  mSelected = selected;
  // The parent announces the change, so listeners for selection belong on the parent.
  if (mParent) mParent->SelectChild(this, selected);
}

bool CObjectDisplay::IsSelected() { return mSelected; }

void CObjectDisplay::SelectChild(CObjectDisplay* child, bool selected) {
  // The message carries the address of a parameter, which is valid only during the broadcast.
  Broadcast(kChildSelectionMessage, child, &selected);
}

void CObjectDisplay::SelectAll(bool selected) {
  for (int i = 0; i < GetChildDisplayCount(); ++i) GetChildDisplay(i)->Select(selected);
}

bool CObjectDisplay::CanCopy() { return false; }

bool CObjectDisplay::CanPaste() { return false; }

bool CObjectDisplay::CanDelete() { return false; }

bool CObjectDisplay::CanSelectAll() { return false; }

void CObjectDisplay::Copy() {}

void CObjectDisplay::Cut() {}

void CObjectDisplay::Paste() {}

void CObjectDisplay::Delete() {}

// Setting the same list again changes nothing, but null always clears the children. The new list's
// items are not built here; that is left to Refresh.
void CObjectDisplay::SetChildList(CPersistList* l) {
  if (l && l == mChildList) return;
  RemoveChildren();
  if (mChildList) mChildList->RemoveListener(this);
  mChildList = l;
  if (l) l->AddListener(this);
}

// Searches depth first. The root has no parent to give it a handle, so it never matches itself.
CObjectDisplay* CObjectDisplay::FindDisplayFromHandle(DisplayHandle h) {
  if (mParent && IsDisplayHandle(h)) return this;
  for (int i = 0; i < GetChildDisplayCount(); ++i)
    if (CObjectDisplay* found = GetChildDisplay(i)->FindDisplayFromHandle(h)) return found;
  return nullptr;
}

CObjectDisplay* CObjectDisplay::FindChildDisplay(const CPersistObject* o) const {
  for (int i = 0; i < GetChildDisplayCount(); ++i)
    if (GetChildDisplay(i)->GetObject() == o) return GetChildDisplay(i);
  return nullptr;
}

CObjectDisplay* CObjectDisplay::GetTopDisplay() {
  CObjectDisplay* top = this;
  while (top->mParent) top = top->mParent;
  return top;
}

int CObjectDisplay::GetSelectionCount() {
  int count = 0;
  for (int i = 0; i < GetChildDisplayCount(); ++i) count += GetChildDisplay(i)->IsSelected();
  return count;
}

CObjectDisplay* CObjectDisplay::GetSelection() {
  for (int i = 0; i < GetChildDisplayCount(); ++i)
    if (GetChildDisplay(i)->IsSelected()) return GetChildDisplay(i);
  return nullptr;
}

void CObjectDisplay::GetSelection(CPointerList& out) {
  out.RemoveAll();
  for (int i = 0; i < GetChildDisplayCount(); ++i)
    if (GetChildDisplay(i)->IsSelected()) out.Add(GetChildDisplay(i));
}

bool CObjectDisplay::IsSource(const CBroadcaster* sender) const {
  // Once a child list is set, only its messages add or remove children; those of the object then
  // go to CListener.
  const CBroadcaster* source = mChildList ? mChildList : mObject;
  return sender && sender == source;
}

CPersistList* CObjectDisplay::GetChildItems() const {
  if (mChildList) return mChildList;
  // An object that is itself a list supplies the items when no separate child list is set.
  return mObject && mObject->IsList() ? static_cast<CPersistList*>(mObject) : nullptr;
}

// The child leaves the children list before it is deleted, so a host that looks at the children
// while the handles go never meets a deleted node.
void CObjectDisplay::RemoveChildAt(int index) {
  auto* child = GetChildDisplay(index);
  // The parent disposes of the handle while the child is still alive and listed.
  child->DisposeDisplayHandle();
  mChildren.RemoveAt(index);
  RemoveChildDisplay(child);
}
