#pragma once
// A node of a display tree inside a host view (a list or a tree control). Each node mirrors one
// persistent object; it owns one child node per item of the object's child list and keeps them
// in step with the list's added and removed notifications. A node asks its parent for the host
// item that shows it (its display handle), so the host hooks live in the view classes that
// derive from these nodes; here they do nothing.
//
// A node must be unbound (SetObject(nullptr)) before its object or its child list dies. A host
// view unbinds itself in its own destructor, while its hooks still exist.
#include "enginebase/CBroadcaster.h"
#include "enginebase/CPointerList.h"

class CPersistList;
class CPersistObject;

// Broadcast by a node when one of its children is selected or deselected: p1 the child display,
// p2 a bool* holding the new state, valid during the broadcast only.
constexpr LONG kChildSelectionMessage = 3499634;

class CObjectDisplay : public CListener, public CBroadcaster {
 public:
  // Host item handles are pointer-wide: a tree control's items are pointers.
  using DisplayHandle = LONG_PTR;

  explicit CObjectDisplay(CObjectDisplay* parent);
  // Unbinds, which removes and deletes every child.
  ~CObjectDisplay() override;

  // Item added to or removed from the child list (or from the bound list when there is no child
  // list): creates or drops the child node.
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;

  // Called on a new node: asks the parent for its host item at index; an index outside
  // 0..child count appends, as the children list does.
  virtual DisplayHandle CreateDisplayHandle(CPersistObject* item, int index);
  virtual DisplayHandle CreateChildDisplayHandle(CObjectDisplay* child, CPersistObject* item,
                                                 int index);
  virtual void DisposeDisplayHandle();
  virtual void DisposeChildDisplayHandle(CObjectDisplay* child);
  // Passed up to the root, where a host view redraws.
  virtual void DisplayChanged(CObjectDisplay* display);

  // Binds o and rebuilds the children; false when o is bound already.
  virtual bool SetObject(CPersistObject* o);
  // The list of o whose items become child nodes; none here.
  virtual CPersistList* GetList(CPersistObject* o);
  virtual void Refresh();
  virtual void RemoveChildren();
  virtual void RemoveChildDisplay(CObjectDisplay* child);
  // One child node per item of the child list, or of the bound object when it is a list.
  virtual void CreateChildren();
  virtual CObjectDisplay* CreateChild(CPersistObject* item, int index);
  // The node that shows item, with this node as its parent; none here.
  virtual CObjectDisplay* CreateChildDisplay(CPersistObject* item);
  virtual DisplayHandle GetDisplayHandle();
  virtual DisplayHandle GetChildDisplayHandle(CObjectDisplay* child);
  virtual void SetObjectText(char* text, LONG value);
  virtual void Redraw();

  // Sets the flag and tells the parent, which broadcasts kChildSelectionMessage.
  virtual void Select(bool selected);
  virtual bool IsSelected();
  virtual void SelectChild(CObjectDisplay* child, bool selected);
  virtual void SelectAll(bool selected);

  virtual bool CanCopy();
  virtual bool CanPaste();
  virtual bool CanDelete();
  virtual bool CanSelectAll();
  virtual void Copy();
  virtual void Cut();
  virtual void Paste();
  virtual void Delete();

  // Replaces the child list: drops the children and listens to l instead.
  void SetChildList(CPersistList* l);

  bool IsDisplayHandle(DisplayHandle h) { return GetDisplayHandle() == h; }
  // This node or the first descendant, depth first, whose handle is h; the root never matches.
  CObjectDisplay* FindDisplayFromHandle(DisplayHandle h);
  CObjectDisplay* FindChildDisplay(const CPersistObject* o) const;

  CObjectDisplay* GetParentDisplay() const { return mParent; }
  CObjectDisplay* GetTopDisplay();
  CPersistObject* GetObject() const { return mObject; }
  int GetChildDisplayCount() const { return mChildren.GetItemCount(); }
  CObjectDisplay* GetChildDisplay(int index) const {
    return static_cast<CObjectDisplay*>(mChildren.GetAt(index));
  }
  // True while SetObject rebinds the node.
  bool IsBusy() const { return mBusy; }

  // Without telling anyone.
  void SetSelected(bool selected) { mSelected = selected; }
  int GetSelectionCount();
  CObjectDisplay* GetSelection();
  // Empties out, then appends every selected child in order.
  void GetSelection(CPointerList& out);

 private:
  // The broadcaster whose item notifications this node follows.
  bool IsSource(const CBroadcaster* sender) const;
  // The child list, or the bound object when it is a list itself.
  CPersistList* GetChildItems() const;
  void RemoveChildAt(int index);

  CObjectDisplay* mParent;
  CPersistObject* mObject = nullptr;
  CPersistList* mChildList = nullptr;
  CPointerList mChildren;
  bool mBusy = false;
  bool mSelected = false;
};
