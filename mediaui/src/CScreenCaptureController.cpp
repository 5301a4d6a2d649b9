#include "mediaui/CScreenCaptureController.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "enginebase/UStringBuffer.h"
#include "mediaui/UComboBoxUtils.h"
#include "mfc/CButton.h"
#include "mfc/CComboBox.h"
#include "mfc/CStatic.h"
#include "uikit/CEntryField.h"
#include "uikit/CWindowPicker.h"

namespace {

struct SMode {
  EScreenCapture mode;
  const char* text;
};
constexpr SMode kModes[] = {{kCaptureScreen, CScreenCaptureController::kCaptureScreenText},
                            {kCaptureRect, CScreenCaptureController::kCaptureRectText},
                            {kCaptureWindow, CScreenCaptureController::kCaptureWindowText},
                            {kCaptureCursor, CScreenCaptureController::kCaptureCursorText}};

const char* TextOf(EScreenCapture mode) {
  for (const SMode& row : kModes)
    if (row.mode == mode) return row.text;
  return nullptr;
}

void Show(CWnd* control, bool shown) {
  if (control) control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

void Tick(CButton* box, bool ticked) {
  if (box) box->SetCheck(ticked ? BST_CHECKED : BST_UNCHECKED);
}

constexpr int kLongestTitle = 127;

}  // namespace

void CScreenCaptureController::SetScreenCapture(CScreenInput* input) {
  if (mInput.Set(*this, input)) Refresh();
}

void CScreenCaptureController::ListenToControls(bool listen) {
  for (CBroadcaster* control : {static_cast<CBroadcaster*>(mX), static_cast<CBroadcaster*>(mY),
                                static_cast<CBroadcaster*>(mWidth), static_cast<CBroadcaster*>(mHeight),
                                static_cast<CBroadcaster*>(mPicker)}) {
    if (!control) continue;
    if (listen)
      control->AddListener(this);
    else
      control->RemoveListener(this);
  }
}

void CScreenCaptureController::SetControls(CComboBox* modes, CEntryField* x, CEntryField* y, CEntryField* width,
                                           CEntryField* height, CButton* region, CWindowPicker* picker, CStatic* title,
                                           CButton* cursor, CButton* audio) {
  ListenToControls(false);
  mModes = modes;
  mX = x;
  mY = y;
  mWidth = width;
  mHeight = height;
  mRegion = region;
  mPicker = picker;
  mTitle = title;
  mCursor = cursor;
  mAudio = audio;
  ListenToControls(true);
}

void CScreenCaptureController::SetStatics(CStatic* xLabel, CStatic* yLabel, CStatic* widthLabel, CStatic* heightLabel) {
  mXLabel = xLabel;
  mYLabel = yLabel;
  mWidthLabel = widthLabel;
  mHeightLabel = heightLabel;
}

void CScreenCaptureController::PopulateCaptureCombo() {
  if (!mModes) return;
  mModes->ResetContent();
  for (const SMode& row : kModes) mModes->AddString(row.text);
}

void CScreenCaptureController::ReflectCapture() {
  const CScreenInput* input = mInput.Get();
  if (!input) return;
  const char* text = TextOf(input->GetCapture());
  if (!text) return;
  if (mModes) UComboBoxUtils::SelectExact(*mModes, text);
  const EScreenCapture mode = input->GetCapture();
  const bool rectangle = mode == kCaptureRect || mode == kCaptureCursor;
  for (CWnd* control : {static_cast<CWnd*>(mX), static_cast<CWnd*>(mY), static_cast<CWnd*>(mWidth),
                        static_cast<CWnd*>(mHeight), static_cast<CWnd*>(mXLabel), static_cast<CWnd*>(mYLabel),
                        static_cast<CWnd*>(mWidthLabel), static_cast<CWnd*>(mHeightLabel)})
    Show(control, rectangle);
  for (CWnd* origin : {static_cast<CWnd*>(mX), static_cast<CWnd*>(mY)})
    if (origin && rectangle) origin->EnableWindow(mode == kCaptureRect);
  Show(mRegion, mode == kCaptureRect);
  Show(static_cast<CWnd*>(mPicker), mode == kCaptureWindow);
  Show(mTitle, mode == kCaptureWindow);
  if (!rectangle) return;
  ReflectX();
  ReflectY();
}

void CScreenCaptureController::ShowNumber(CEntryField* entry, unsigned short value) {
  if (entry) entry->SetWindowText(std::to_string(value).c_str());
}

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

void CScreenCaptureController::ReflectWindow() {
  if (!mTitle || !mInput.Get()) return;
  HWND window = mInput.Get()->GetWindow();
  if (!window || !::IsWindowVisible(window)) {
    mTitle->SetWindowText(kNoWindowText);
    return;
  }
  char title[kLongestTitle + 1] = {};
  ::GetWindowText(window, title, sizeof title);
  mTitle->SetWindowText(*title ? title : kUnnamedWindowText);
}

void CScreenCaptureController::ReflectCaptureCursor() {
  if (mInput.Get()) Tick(mCursor, mInput.Get()->GetCaptureCursor());
}

void CScreenCaptureController::ReflectCaptureAudio() {
  if (mInput.Get()) Tick(mAudio, mInput.Get()->GetCaptureAudio());
}

void CScreenCaptureController::EnterCapture() {
  CScreenInput* input = mInput.Get();
  CString text;
  if (!input || !mModes || !UComboBoxUtils::GetSelectedText(*mModes, text)) return;
  for (const SMode& row : kModes)
    if (text == row.text) {
      if (!input->SetCapture(row.mode)) ReflectCapture();
      return;
    }
}

unsigned short CScreenCaptureController::ReadEntry(CEntryField* entry, int least) {
  CString text;
  entry->GetWindowText(text);
  return static_cast<unsigned short>(std::clamp(std::atoi(text), least, 0xFFFF));
}

void CScreenCaptureController::EnterX() {
  if (mX && mInput.Get() && !mInput.Get()->SetX(ReadEntry(mX, 0))) ReflectX();
}

void CScreenCaptureController::EnterY() {
  if (mY && mInput.Get() && !mInput.Get()->SetY(ReadEntry(mY, 0))) ReflectY();
}

void CScreenCaptureController::EnterWidth() {
  if (mWidth && mInput.Get() && !mInput.Get()->SetWidth(ReadEntry(mWidth, 0))) ReflectWidth();
}

void CScreenCaptureController::EnterHeight() {
  if (mHeight && mInput.Get() && !mInput.Get()->SetHeight(ReadEntry(mHeight, 32))) ReflectHeight();
}

void CScreenCaptureController::EnterCaptureCursor() {
  if (mCursor && mInput.Get() && !mInput.Get()->SetCaptureCursor(mCursor->GetCheck() == BST_CHECKED))
    ReflectCaptureCursor();
}

void CScreenCaptureController::EnterCaptureAudio() {
  if (mAudio && mInput.Get() && !mInput.Get()->SetCaptureAudio(mAudio->GetCheck() == BST_CHECKED))
    ReflectCaptureAudio();
}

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

void CScreenCaptureController::EnableControls(bool enable) {
  for (CWnd* control : {static_cast<CWnd*>(mModes), static_cast<CWnd*>(mX), static_cast<CWnd*>(mY),
                        static_cast<CWnd*>(mWidth), static_cast<CWnd*>(mHeight), static_cast<CWnd*>(mRegion),
                        static_cast<CWnd*>(mPicker), static_cast<CWnd*>(mCursor), static_cast<CWnd*>(mAudio)})
    if (control) control->EnableWindow(enable);
  if (mPicker) static_cast<CWnd*>(mPicker)->Invalidate();
}

void CScreenCaptureController::Enable() {
  EnableControls(true);
  Refresh();
}

void CScreenCaptureController::Disable() { EnableControls(false); }

bool CScreenCaptureController::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  if (!mInput.IsSentBy(sender)) return CObjectController::Respond(code, sender, value1, value2);
  switch (code) {
    case kScreenInputCaptureCode: ReflectCapture(); return true;
    case kScreenInputXCode: ReflectX(); return true;
    case kScreenInputYCode: ReflectY(); return true;
    case kScreenInputWidthCode: ReflectWidth(); return true;
    case kScreenInputHeightCode: ReflectHeight(); return true;
    case kScreenInputCaptureCursorCode: ReflectCaptureCursor(); return true;
    case kScreenInputCaptureAudioCode: ReflectCaptureAudio(); return true;
    case kScreenInputWindowCode: ReflectWindow(); return true;
    default: return CObjectController::Respond(code, sender, value1, value2);
  }
}

bool CScreenCaptureController::ListenToMessage(LONG message, const void* p1, const void* p2) {
  if (message == kBroadcasterGoneMessage) mInput.Forget(static_cast<const CBroadcaster*>(p1));
  if (message == kEntryCommittedMessage && p1) {
    const std::pair<const CEntryField*, void (CScreenCaptureController::*)()> entries[] = {
        {mX, &CScreenCaptureController::EnterX},
        {mY, &CScreenCaptureController::EnterY},
        {mWidth, &CScreenCaptureController::EnterWidth},
        {mHeight, &CScreenCaptureController::EnterHeight}};
    for (const auto& [entry, enter] : entries)
      if (p1 == entry) {
        (this->*enter)();
        return true;
      }
  }
  if (message == kWindowPickedMessage && mPicker && p1 == mPicker) {
    if (mInput.Get()) mInput.Get()->SetWindow(mPicker->GetWindow());
    return true;
  }
  return CObjectController::ListenToMessage(message, p1, p2);
}

char* CScreenCaptureController::GetText(bool& valid) {
  const CScreenInput* input = mInput.Get();
  if (!input) return UStringBuffer::Text("");
  switch (input->GetCapture()) {
    case kCaptureScreen:
      return UStringBuffer::Text(kCaptureScreenText);
    case kCaptureRect:
      return UStringBuffer::Text(("Region - (" + std::to_string(input->GetX()) + ", " + std::to_string(input->GetY()) +
                                  ", " + std::to_string(input->GetX() + input->GetWidth()) + ", " +
                                  std::to_string(input->GetY() + input->GetHeight()) + ")")
                                     .c_str());
    case kCaptureWindow: {
      if (!input->GetWindow()) valid = false;
      CString title;
      if (mTitle) mTitle->GetWindowText(title);
      return UStringBuffer::Text(CString("Window - ") + title);
    }
    case kCaptureCursor:
      return UStringBuffer::Text(
          ("Cursor - " + std::to_string(input->GetWidth()) + " x " + std::to_string(input->GetHeight())).c_str());
    default:
      return UStringBuffer::Text("");
  }
}
