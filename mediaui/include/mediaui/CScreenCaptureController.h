#pragma once
// Binds what a screen recording captures to its controls: the mode (the screen, a region, one
// window, the area round the cursor), the region's place and size, the window picked, and
// whether the cursor and sound are recorded. Each mode shows only the controls it uses.
#include "mediadata/CScreenInput.h"
#include "mediaui/CSettingsController.h"

class CButton;
class CComboBox;
class CEntryField;
class CStatic;
class CWindowPicker;

class CScreenCaptureController : public CSettingsController {
 public:
  // The modes' texts, in the list's order.
  static constexpr const char* kCaptureScreenText = "Screen";
  static constexpr const char* kCaptureRectText = "Region";
  static constexpr const char* kCaptureWindowText = "Window";
  static constexpr const char* kCaptureCursorText = "Cursor Area";
  static constexpr const char* kNotApplicableText = "N/A";
  static constexpr const char* kNoWindowText = "No window selected";
  static constexpr const char* kUnnamedWindowText = "Unnamed window selected";

  // Listens to the input instead of the old one and refreshes; the same input again does nothing.
  void SetScreenCapture(CScreenInput* input);
  CScreenInput* GetScreenCapture() const { return mInput.Get(); }
  // Any control may be null; the entries and the picker are listened to.
  void SetControls(CComboBox* modes, CEntryField* x, CEntryField* y, CEntryField* width, CEntryField* height,
                   CButton* region, CWindowPicker* picker, CStatic* title, CButton* cursor, CButton* audio);
  void SetStatics(CStatic* xLabel, CStatic* yLabel, CStatic* widthLabel, CStatic* heightLabel);

  void PopulateCaptureCombo();
  // Selects the mode and shows the controls it uses.
  void ReflectCapture();
  // The number in the region mode, "N/A" round the cursor; nothing in the other modes.
  void ReflectX();
  void ReflectY();
  void ReflectWidth();
  void ReflectHeight();
  // The picked window's title while it is shown; "No window selected" without one.
  void ReflectWindow();
  void ReflectCaptureCursor();
  void ReflectCaptureAudio();
  // The control's value into the input; one the input keeps is shown back as stored. Numbers
  // below 0 are 0 (a height below 32 is 32), above 65535 are 65535.
  void EnterCapture();
  void EnterX();
  void EnterY();
  void EnterWidth();
  void EnterHeight();
  void EnterCaptureCursor();
  void EnterCaptureAudio();

  void Refresh() override;
  void Enable() override;
  void Disable() override;
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;
  // The picker's pick becomes the input's window.
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override;
  // "Screen", "Region - (x, y, right, bottom)", "Window - " and the title (unusable without a
  // window), "Cursor - width x height"; empty without an input.
  char* GetText(bool& valid) override;

 private:
  void EnableAll(bool enable);
  // The entry's number within the bounds.
  static unsigned short ReadEntry(CEntryField* entry, int least);
  static void ShowNumber(CEntryField* entry, unsigned short value);

  CWatchedPointer<CScreenInput> mInput;
  CComboBox* mModes = nullptr;
  CEntryField* mX = nullptr;
  CEntryField* mY = nullptr;
  CEntryField* mWidth = nullptr;
  CEntryField* mHeight = nullptr;
  CButton* mRegion = nullptr;
  CWatchedPointer<CWindowPicker> mPicker;
  CStatic* mTitle = nullptr;
  CButton* mCursor = nullptr;
  CButton* mAudio = nullptr;
  CStatic* mXLabel = nullptr;
  CStatic* mYLabel = nullptr;
  CStatic* mWidthLabel = nullptr;
  CStatic* mHeightLabel = nullptr;
};
