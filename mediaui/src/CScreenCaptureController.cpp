/*
 * Keeps a group of dialog controls and a bound CScreenInput in step, in both directions. The
 * Reflect members copy a value from the input into its control; the Enter members read a control,
 * hand the value to the input and pass SnapBackUnless the matching Reflect member, so a refused
 * value is replaced by the input's own. Respond turns the input's change codes into calls of the
 * Reflect members. SetControls and SetStatics fill in no values, so Refresh has to follow once the
 * controls exist.
 */
#include "mediaui/CScreenCaptureController.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "mediaui/UComboBoxUtils.h"
#include "mfc/CButton.h"
#include "mfc/CComboBox.h"
#include "mfc/CStatic.h"
#include "uikit/CEntryField.h"
#include "uikit/CWindowPicker.h"

namespace {

// One row ties a capture mode to its text in the combo box. The table is searched by mode when
// reflecting and by text when entering, so both directions agree.
struct SMode {
  EScreenCapture mode;
  const char* text;
};
// The rows are added to the combo box in this order. A mode without a row can't be chosen there,
// and ReflectCapture leaves the controls as they are when the input reports one.
constexpr SMode kModes[] = {{kCaptureScreen, CScreenCaptureController::kCaptureScreenText},
                            {kCaptureRect, CScreenCaptureController::kCaptureRectText},
                            {kCaptureWindow, CScreenCaptureController::kCaptureWindowText},
                            {kCaptureCursor, CScreenCaptureController::kCaptureCursorText}};

const char* ModeText(EScreenCapture mode) {
  for (const SMode& row : kModes)
    if (row.mode == mode) return row.text;
  return nullptr;
}

// In characters, without the terminator: the title buffer holds 128, and GetWindowText cuts longer
// titles to fit.
constexpr int kLongestTitle = 127;

}  // namespace

void CScreenCaptureController::SetScreenCapture(CScreenInput* input) { Bind(mInput, input); }

// The four entry fields go through WatchEntry, so a committed text runs the Enter member and a
// field that goes away sets its slot back to null. The combo box, buttons and title are kept as
// plain pointers and must stay alive until others, or null, are set here.
void CScreenCaptureController::SetControls(CComboBox* modes, CEntryField* x, CEntryField* y, CEntryField* width,
                                           CEntryField* height, CButton* region, CWindowPicker* picker, CStatic* title,
                                           CButton* cursor, CButton* audio) {
  mModes = modes;
  WatchEntry(mX, x, [this] { EnterX(); });
  WatchEntry(mY, y, [this] { EnterY(); });
  WatchEntry(mWidth, width, [this] { EnterWidth(); });
  WatchEntry(mHeight, height, [this] { EnterHeight(); });
  mRegion = region;
  Rebind(mPicker, picker);
  mTitle = title;
  mCursor = cursor;
  mAudio = audio;
}

void CScreenCaptureController::SetStatics(CStatic* xLabel, CStatic* yLabel, CStatic* widthLabel, CStatic* heightLabel) {
  mXLabel = xLabel;
  mYLabel = yLabel;
  mWidthLabel = widthLabel;
  mHeightLabel = heightLabel;
}

// Clearing first keeps a repeated Refresh from doubling the rows. It also drops the selection, so
// ReflectCapture has to run afterwards to select the current mode again.
void CScreenCaptureController::PopulateCaptureCombo() {
  if (!mModes) return;
  mModes->ResetContent();
  for (const SMode& row : kModes) mModes->AddString(row.text);
}

// The mode decides which controls show. A rectangle shows all four fields and the region button;
// the cursor mode shows the same fields without the button; the window mode shows only the picker
// and title; the screen mode hides them all.
void CScreenCaptureController::ReflectCapture() {
  const CScreenInput* input = mInput.Get();
  if (!input) return;
  const char* text = ModeText(input->GetCapture());
  if (!text) return;
  if (mModes) UComboBoxUtils::SelectExact(*mModes, text);
  const EScreenCapture mode = input->GetCapture();
  const bool rectangle = mode == kCaptureRect || mode == kCaptureCursor;
  ShowControls({mX, mY, mWidth, mHeight, mXLabel, mYLabel, mWidthLabel, mHeightLabel}, rectangle);
  // In cursor mode X and Y stay visible but can't be edited, while width and height keep their
  // state.
  if (rectangle) EnableControls({mX, mY}, mode == kCaptureRect);
  ShowControls({mRegion}, mode == kCaptureRect);
  ShowControls({mPicker.Get(), mTitle}, mode == kCaptureWindow);
  if (!rectangle) return;
  // The texts of X and Y depend on the mode as well as on the input's numbers, so a change of mode
  // has to write them again: going from rectangle to cursor replaces the numbers with
  // kNotApplicableText.
  ReflectX();
  ReflectY();
}

void CScreenCaptureController::ShowNumber(CEntryField* entry, unsigned short value) {
  if (entry) entry->SetWindowText(std::to_string(value).c_str());
}

// Modes other than rectangle and cursor leave the old text in place, as ReflectCapture hides the
// field then.
void CScreenCaptureController::ReflectX() {
  const CScreenInput* input = mInput.Get();
  if (!input || !mX) return;
  if (input->GetCapture() == kCaptureRect) ShowNumber(mX, input->GetX());
  if (input->GetCapture() == kCaptureCursor) mX->SetWindowText(kNotApplicableText);
}

void CScreenCaptureController::ReflectY() {
  const CScreenInput* input = mInput.Get();
  if (!input || !mY) return;
  if (input->GetCapture() == kCaptureRect) ShowNumber(mY, input->GetY());
  if (input->GetCapture() == kCaptureCursor) mY->SetWindowText(kNotApplicableText);
}

void CScreenCaptureController::ReflectWidth() {
  if (mInput.Get()) ShowNumber(mWidth, mInput.Get()->GetWidth());
}

void CScreenCaptureController::ReflectHeight() {
  if (mInput.Get()) ShowNumber(mHeight, mInput.Get()->GetHeight());
}

// Shows one of three texts: the window's title, kUnnamedWindowText for an empty title, or
// kNoWindowText.
void CScreenCaptureController::ReflectWindow() {
  if (!mTitle || !mInput.Get()) return;
  HWND window = mInput.Get()->GetWindow();
  // IsWindowVisible is also false for a handle whose window has been destroyed, so a closed window
  // is shown like one never picked.
  if (!window || !::IsWindowVisible(window)) {
    mTitle->SetWindowText(kNoWindowText);
    return;
  }
  // Zeroed so that a failing GetWindowText leaves an empty string, which the next line shows as
  // unnamed.
  char title[kLongestTitle + 1] = {};
  ::GetWindowText(window, title, sizeof title);
  mTitle->SetWindowText(*title ? title : kUnnamedWindowText);
}

void CScreenCaptureController::ReflectCaptureCursor() {
  if (mInput.Get()) Check(mCursor, mInput.Get()->GetCaptureCursor());
}

void CScreenCaptureController::ReflectCaptureAudio() {
  if (mInput.Get()) Check(mAudio, mInput.Get()->GetCaptureAudio());
}

// Finds the mode by the selected text and not by its index, so the result doesn't depend on how
// the combo box orders its rows. No selection or an unknown text changes nothing.
void CScreenCaptureController::EnterCapture() {
  CScreenInput* input = mInput.Get();
  CString text;
  if (!input || !mModes || !UComboBoxUtils::GetSelectedText(*mModes, text)) return;
  for (const SMode& row : kModes)
    if (text == row.text) {
      SnapBackUnless(input->SetCapture(row.mode), [this] { ReflectCapture(); });
      return;
    }
}

// Clamps before narrowing, so that 70000 becomes 65535 instead of wrapping to 4464. Text without a
// leading number reads as 0 and is then raised to least, as is a negative number. The entry must
// not be null; the callers test it.
unsigned short CScreenCaptureController::ReadEntry(CEntryField* entry, int least) {
  CString text;
  entry->GetWindowText(text);
  return static_cast<unsigned short>(std::clamp(std::atoi(text), least, 0xFFFF));
}

void CScreenCaptureController::EnterX() {
  if (mX && mInput.Get()) SnapBackUnless(mInput.Get()->SetX(ReadEntry(mX, 0)), [this] { ReflectX(); });
}

void CScreenCaptureController::EnterY() {
  if (mY && mInput.Get()) SnapBackUnless(mInput.Get()->SetY(ReadEntry(mY, 0)), [this] { ReflectY(); });
}

void CScreenCaptureController::EnterWidth() {
  if (mWidth && mInput.Get())
    SnapBackUnless(mInput.Get()->SetWidth(ReadEntry(mWidth, 0)), [this] { ReflectWidth(); });
}

void CScreenCaptureController::EnterHeight() {
  // The least height passed on from the field is 32: an entered 10 goes to the input as 32, a 40
  // stays 40.
  if (mHeight && mInput.Get())
    SnapBackUnless(mInput.Get()->SetHeight(ReadEntry(mHeight, 32)), [this] { ReflectHeight(); });
}

void CScreenCaptureController::EnterCaptureCursor() {
  if (mCursor && mInput.Get())
    SnapBackUnless(mInput.Get()->SetCaptureCursor(IsChecked(*mCursor)), [this] { ReflectCaptureCursor(); });
}

void CScreenCaptureController::EnterCaptureAudio() {
  if (mAudio && mInput.Get())
    SnapBackUnless(mInput.Get()->SetCaptureAudio(IsChecked(*mAudio)), [this] { ReflectCaptureAudio(); });
}

// The combo box is filled before ReflectCapture selects in it; the other members may run in any
// order after that.
void CScreenCaptureController::Refresh() {
  PopulateCaptureCombo();
  ReflectCapture();
  ReflectX();
  ReflectY();
  ReflectWidth();
  ReflectHeight();
  ReflectWindow();
  ReflectCaptureCursor();
  ReflectCaptureAudio();
}

void CScreenCaptureController::EnableAll(bool enable) {
  EnableControls({mModes, mX, mY, mWidth, mHeight, mRegion, mPicker.Get(), mCursor, mAudio}, enable);
  // Asks the picker to paint itself again after its enabled state was set.
  if (CWnd* picker = mPicker.Get()) picker->Invalidate();
}

// Refresh must come second: EnableAll also enables X and Y, and ReflectCapture disables them again
// in cursor mode.
void CScreenCaptureController::Enable() {
  EnableAll(true);
  Refresh();
}

void CScreenCaptureController::Disable() { EnableAll(false); }

// Takes only codes sent by the bound input, and leaves the rest to the base class. The two values
// are ignored, since each Reflect member reads the current state from the input itself.
bool CScreenCaptureController::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  if (!mInput.IsSentBy(sender)) return CSettingsController::Respond(code, sender, value1, value2);
  switch (code) {
    case kScreenInputCaptureCode: ReflectCapture(); return true;
    case kScreenInputXCode: ReflectX(); return true;
    case kScreenInputYCode: ReflectY(); return true;
    case kScreenInputWidthCode: ReflectWidth(); return true;
    case kScreenInputHeightCode: ReflectHeight(); return true;
    case kScreenInputCaptureCursorCode: ReflectCaptureCursor(); return true;
    case kScreenInputCaptureAudioCode: ReflectCaptureAudio(); return true;
    case kScreenInputWindowCode: ReflectWindow(); return true;
    default: return CSettingsController::Respond(code, sender, value1, value2);
  }
}

bool CScreenCaptureController::ListenToMessage(LONG message, const void* p1, const void* p2) {
  // Testing the picker first keeps a null p1 from matching when no picker is set. The message
  // counts as handled even without an input.
  if (message == kWindowPickedMessage && mPicker.Get() && p1 == mPicker.Get()) {
    // The title isn't written here; it follows when the input reports kScreenInputWindowCode to
    // Respond.
    if (mInput.Get()) mInput.Get()->SetWindow(mPicker.Get()->GetWindow());
    return true;
  }
  return CSettingsController::ListenToMessage(message, p1, p2);
}

// Describes the capture in one line of text. The flag valid is only ever set to false, so the
// caller has to start it at true.
char* CScreenCaptureController::GetText(bool& valid) {
  const CScreenInput* input = mInput.Get();
  if (!input) return Scratch("");
  switch (input->GetCapture()) {
    case kCaptureScreen:
      return Scratch(kCaptureScreenText);
    case kCaptureRect:
      // Prints two corners, not a position and a size: X 10, Y 20, width 100 and height 50 give
      // "Region - (10, 20, 110, 70)". The sums are made as int, so they can pass 65535 without
      // wrapping.
      return Scratch(("Region - (" + std::to_string(input->GetX()) + ", " + std::to_string(input->GetY()) + ", " +
                      std::to_string(input->GetX() + input->GetWidth()) + ", " +
                      std::to_string(input->GetY() + input->GetHeight()) + ")")
                         .c_str());
    case kCaptureWindow: {
      if (!input->GetWindow()) valid = false;
      CString title;
      // The title comes from the control that ReflectWindow fills, so it may also be the text for
      // no window.
      if (mTitle) mTitle->GetWindowText(title);
      return Scratch(CString("Window - ") + title);
    }
    case kCaptureCursor:
      return Scratch(
          ("Cursor - " + std::to_string(input->GetWidth()) + " x " + std::to_string(input->GetHeight())).c_str());
    default:
      return Scratch("");
  }
}
