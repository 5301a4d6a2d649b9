#pragma once
// A report list that is the root display of a list of persistent objects: bound to an object by
// SetObject, it shows one row per item of GetList (each row a display from CreateChildDisplay)
// and adds and removes rows as the list announces its items. The cells are asked for when they
// are drawn (GetObjectText, GetObjectImage), so a change redraws only the rows it touches: a row
// whose display changed, a row added or removed. The row selection and the displays' selection
// are kept in step both ways; with check boxes (LVS_EX_CHECKBOXES) a click on a box asks
// CheckObject, and a refusal puts the box back.
//
// A program-made list creates its columns and image list when it is created (WM_CREATE); a list
// made from a dialog template does so in SetupImageList. UI thread only.
#include "enginebase/CTopObjectDisplay.h"
#include "mfc/CImageList.h"
#include "mfc/CListCtrl.h"
#include "mfc/MessageMap.h"

class CPersistObject;

class CObjectListControl : public CListCtrl, public CTopObjectDisplay {
 public:
  CObjectListControl() = default;
  // Unbinds while the row hooks still exist.
  ~CObjectListControl() override;

  // Inserts the columns; none here.
  virtual void CreateListHeaders() {}
  // The row images' bitmap id with the image size, 0 for none.
  virtual UINT GetImageListResource(int& width, int& height) { return 0; }
  // The text of a cell; `fullText` asks for the whole of a shortened text (a full path).
  virtual CString GetObjectText(CPersistObject* object, int column, bool fullText) { return CString(); }
  virtual int GetObjectImage(CPersistObject* object) { return 0; }
  virtual bool GetObjectChecked(CPersistObject* object) { return false; }
  // Whether the object took the new check state.
  virtual bool CheckObject(CPersistObject* object, bool checked) { return false; }

  // Columns and images of a list made from a dialog template; false when the images are missing.
  bool SetupImageList();

  // The row of a child display, -1 for none; the display of a row, null for none.
  int GetRow(const CObjectDisplay* child) const;
  CObjectDisplay* GetRowDisplay(int row) const;
  // The bound object of a row, null for none.
  CPersistObject* GetRowObject(int row) const;

  // Display side: rows for children, redrawing, selection.
  DisplayHandle CreateChildDisplayHandle(CObjectDisplay* child, CPersistObject* item, int index) override;
  void DisposeChildDisplayHandle(CObjectDisplay* child) override;
  DisplayHandle GetChildDisplayHandle(CObjectDisplay* child) override { return reinterpret_cast<DisplayHandle>(child); }
  // A row display redraws its row (and its check box); the root itself has nothing to redraw.
  void DisplayChanged(CObjectDisplay* display) override;
  void SelectChild(CObjectDisplay* child, bool selected) override;

 protected:
  int OnCreate(LPCREATESTRUCT create);
  void OnGetDispInfo(NMHDR* header, LRESULT* result);
  // A row's selection or check box changed by the user.
  virtual void OnItemchanged(NMHDR* header, LRESULT* result);

  DECLARE_MESSAGE_MAP()

 private:
  bool CreateColumnsAndImages();
  int GetColumnCount() const;
  // Sets the row's state without hearing it back as the user's.
  void SetRowState(int row, UINT state, UINT mask);
  void ShowCheck(int row, CPersistObject* object);

  CImageList mImages;
  bool mSettingState = false;
};
