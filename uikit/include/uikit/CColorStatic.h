#pragma once
// A static text with its own text and background colours, either of which can blink between two
// colours; a window may be told of each blink.
#include "mfc/CGdiObject.h"
#include "mfc/CStatic.h"

class CColorStatic : public CStatic {
 public:
  CColorStatic();

  // -1 takes the system's button text colour.
  void SetTextColor(COLORREF colour);
  COLORREF GetTextColor() const { return mText.colour; }
  // -1 takes the system's button face colour.
  void SetBkColor(COLORREF colour);
  COLORREF GetBkColor() const { return mBk.colour; }
  void SetBlinkTextColors(COLORREF first, COLORREF second);
  void SetBlinkBkColors(COLORREF first, COLORREF second);
  // Mode 1 blinks with a period of 2000 ms (code 0), 1000 ms (1), 500 ms (2), or the period in ms;
  // any other mode stops it. Both kinds share one timer, so a start of one restarts the other's
  // alternation or stops it.
  void StartTextBlink(int mode, UINT period);
  void StartBkBlink(int mode, UINT period);
  // `window` (null: none) is posted `message` with the control's id at each blink that turns a
  // colour to its second one.
  void EnableNotify(CWnd* window, UINT message);

  static int GetVersionI() { return 10; }
  static const char* GetVersionC() { return "1.0"; }

 protected:
  LRESULT OnReflectedColour(WPARAM dc, LPARAM);
  void OnTimer(UINT_PTR id);
  void OnDestroy();

  DECLARE_MESSAGE_MAP()

 private:
  // A colour that blinks or not: its plain colour and the two it alternates between, the one now
  // shown while it blinks.
  struct SBlinking {
    COLORREF colour;
    COLORREF blink[2];
    bool on = false;
    int phase = 0;
    COLORREF Now() const { return on ? blink[phase] : colour; }
  };
  void StartBlink(SBlinking& blinking, int mode, UINT period);

  UINT_PTR mTimer = 0;
  SBlinking mText;
  SBlinking mBk;
  CBrush mBkBrush;
  CBrush mBlinkBrushes[2];
  CWnd* mNotifyWindow = nullptr;
  UINT mNotifyMessage = WM_USER;
};
