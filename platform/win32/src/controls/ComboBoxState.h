#pragma once
// The state of a combo box, which its dropped list (class "ComboLBox") shares: an owner-drawn
// combo box drops a list window of its own, drawn through the combo box's parent.
#include "ControlSupport.h"
#include "ItemList.h"

namespace combo {

struct SComboState : wincore::CControlState {
  controls::CItemList items;
  HWND edit = nullptr;
  HWND list = nullptr;  // the dropped list of an owner-drawn combo box while it shows
  bool dropped = false;
  int fieldHeight = controls::kLineHeight + 8;
  int itemHeight = controls::kLineHeight + 2;
  int droppedHeight = 0;
  int droppedWidth = 0;
  bool focused = false;
  bool showing = false;  // the field's text comes from the list, not from typing
};

SComboState& Combo(HWND window);
bool IsOwnerDrawn(HWND window);
bool IsVariable(HWND window);
// The height of an item in the dropped list.
int ItemHeight(HWND window, int index);

// The user's choice in the dropped list: it closes and the item becomes the selection.
void Choose(HWND combo, int index);
// The dropped list closes without a choice.
void Cancel(HWND combo);

// The class of dropped lists; its window is made with the combo box as lpCreateParams.
constexpr LPCSTR kListClass = "ComboLBox";
// The list's item under the keyboard's highlight, moved by the combo box's keys.
int Highlighted(HWND list);
void Highlight(HWND list, int index);

}  // namespace combo

LRESULT ComboListProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
