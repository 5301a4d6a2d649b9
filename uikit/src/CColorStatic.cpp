/*
 * A static control with its own text and background colours, either of which can blink between two
 * colours. The parent's colour request comes back as a reflected message, which is answered with
 * the current colours and a brush. One timer serves both blinks: a tick flips the phase of those
 * that are on, repaints, and may post a message to a chosen window.
 */
#include "uikit/CColorStatic.h"

#include "mfc/MessageMap.h"

namespace {

constexpr UINT_PTR kBlinkTimer = 1;
// No RGB value has all bits set, so this can stand for "use the system colour".
constexpr COLORREF kSystemColour = static_cast<COLORREF>(-1);

// A code above 2 is itself the period in milliseconds: 250 flips the phase four times a second.
UINT BlinkPeriod(UINT code) {
  switch (code) {
    case 0: return 2000;
    case 1: return 1000;
    case 2: return 500;
    default: return code;
  }
}

void Remake(CBrush& brush, COLORREF colour) {
  brush.DeleteObject();
  brush.CreateSolidBrush(colour);
}

}  // namespace

BEGIN_MESSAGE_MAP(CColorStatic, CStatic)
ON_MESSAGE(WM_REFLECT_BASE + WM_CTLCOLORSTATIC, &CColorStatic::OnReflectedColour)
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CColorStatic::CColorStatic() {
  const COLORREF text = GetSysColor(COLOR_BTNTEXT);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // Both blink colours start equal to the steady one, so a blink started before its colours are
  // set shows no change.
  mText = {text, {text, text}};
  mBk = {face, {face, face}};
  Remake(mBkBrush, face);
  Remake(mBlinkBrushes[0], face);
  Remake(mBlinkBrushes[1], face);
}

void CColorStatic::SetTextColor(COLORREF colour) {
  mText.colour = colour == kSystemColour ? GetSysColor(COLOR_BTNTEXT) : colour;
  if (m_hWnd) Invalidate(TRUE);
}

void CColorStatic::SetBkColor(COLORREF colour) {
  mBk.colour = colour == kSystemColour ? GetSysColor(COLOR_BTNFACE) : colour;
  Remake(mBkBrush, mBk.colour);
  if (m_hWnd) Invalidate(TRUE);
}

void CColorStatic::SetBlinkTextColors(COLORREF first, COLORREF second) {
  mText.blink[0] = first;
  mText.blink[1] = second;
}

void CColorStatic::SetBlinkBkColors(COLORREF first, COLORREF second) {
  mBk.blink[0] = first;
  mBk.blink[1] = second;
  Remake(mBlinkBrushes[0], first);
  Remake(mBlinkBrushes[1], second);
  if (m_hWnd) Invalidate(TRUE);
}

void CColorStatic::StartTextBlink(int mode, UINT period) { StartBlink(mText, mode, period); }

void CColorStatic::StartBkBlink(int mode, UINT period) { StartBlink(mBk, mode, period); }

void CColorStatic::StartBlink(SBlinking& blinking, int mode, UINT period) {
  if (mTimer) KillTimer(mTimer);
  mTimer = 0;
  blinking.phase = 0;
  blinking.on = mode == 1;
  if (blinking.on) mTimer = SetTimer(kBlinkTimer, BlinkPeriod(period), nullptr);
}

void CColorStatic::EnableNotify(CWnd* window, UINT message) {
  mNotifyWindow = window;
  mNotifyMessage = message;
}

LRESULT CColorStatic::OnReflectedColour(WPARAM dc, LPARAM) {
  ::SetTextColor(reinterpret_cast<HDC>(dc), mText.Now());
  ::SetBkColor(reinterpret_cast<HDC>(dc), mBk.Now());
  // The brush fills the area around the text and the background colour the cells behind it, so the
  // two have to agree. The control still owns the brush it returns.
  const CBrush& brush = mBk.on ? mBlinkBrushes[mBk.phase] : mBkBrush;
  return reinterpret_cast<LRESULT>(static_cast<HBRUSH>(brush));
}

void CColorStatic::OnTimer(UINT_PTR id) {
  if (id != mTimer || !mTimer) {
    Default();
    return;
  }
  if (mText.on) mText.phase ^= 1;
  if (mBk.on) mBk.phase ^= 1;
  if (!mText.on && !mBk.on) return;
  Invalidate(TRUE);
  // A single blink notifies on entering phase 1, every second tick: with a period of 1000 ms, once
  // in two seconds.
  if (mNotifyWindow && ((mText.on && mText.phase) || (mBk.on && mBk.phase)))
    mNotifyWindow->PostMessage(mNotifyMessage, static_cast<WPARAM>(GetDlgCtrlID()), 0);
}

void CColorStatic::OnDestroy() {
  CStatic::OnDestroy();
  if (mTimer) KillTimer(mTimer);
  mTimer = 0;
}
