#pragma once
// The start and end of the slicing editor's selected slice, and its links to the slices beside
// it: the fields and boxes are the slice controller's, which fills them and takes what the user
// enters or ticks.
#include "mfc/CButton.h"
#include "uikit/CEntryField.h"
#include "uikit/CPanel.h"

class CSliceVideoController;

class CSliceTimePanel : public CPanel {
 public:
  static constexpr int kStartId = 11148;
  static constexpr int kLinkPreviousId = 11149;
  static constexpr int kEndId = 11151;
  static constexpr int kLinkNextId = 11152;

  explicit CSliceTimePanel(CWnd* parent = nullptr);
  // The controller lets go of the controls first.
  ~CSliceTimePanel() override;

  // The old controller lets go of the controls, the new one takes them; not owned.
  void SetController(CSliceVideoController* controller);

  CEntryField& GetStartEntry() { return mStartEntry; }
  CEntryField& GetEndEntry() { return mEndEntry; }
  CButton& GetLinkPreviousBox() { return mLinkPreviousBox; }
  CButton& GetLinkNextBox() { return mLinkNextBox; }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void OnLinkPrevious();
  void OnLinkNext();
  DECLARE_MESSAGE_MAP()

 private:
  CSliceVideoController* mController = nullptr;
  CButton mLinkNextBox;
  CButton mLinkPreviousBox;
  CEntryField mEndEntry;
  CEntryField mStartEntry;
};
