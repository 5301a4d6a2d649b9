#pragma once
// A bitmap in a borderless top-most window centred on the screen while a program starts. It
// closes itself after a number of seconds, or at once when it is clicked, and deletes itself as
// any frame does when its window goes. It needs its thread's message loop for painting, its
// timer and the click.
#include "mfc/CFrameWnd.h"
#include "mfc/CGdiObject.h"

class CSplashWindow : public CFrameWnd {
 public:
  CSplashWindow() = default;

  // Shows the bitmap resource `bitmapId` for `seconds`; the window owns itself. False when the
  // bitmap cannot be loaded (id 0 included): no window is made.
  static bool SplashWindow(UINT bitmapId, LONG seconds);
  // The toolkit's own splash picture for 3 seconds.
  static bool DefaultSplash();

  // Non-zero when the window was made.
  virtual int Splash(UINT bitmapId, LONG seconds);

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& create) override;
  int OnCreate(LPCREATESTRUCT create);
  void OnDestroy();
  void OnPaint();
  void OnLButtonUp(UINT keys, POINT point);
  void OnTimer(UINT_PTR id);

  DECLARE_MESSAGE_MAP()

 private:
  CBitmap mBitmap;
  UINT_PTR mTimer = 0;
};
