#pragma once
// Alternates two icons of the resources on a button every 500 ms while active, and always stops
// on the first. The icons are the flasher's (a button still showing one when the flasher goes
// shows none); the button is not.
#include "enginebase/CBroadcaster.h"
#include "mfc/CButton.h"
#include "uikit/CTimer.h"

class CIconButtonFlasher : public CListener {
 public:
  static constexpr ULONG kPeriod = 500;

  CIconButtonFlasher();
  // Stops the timer and stops listening to it.
  ~CIconButtonFlasher() override;

  // Loads both icons; the first becomes the current one (and the button's, when one is set).
  void SetIcons(UINT first, UINT second);
  // The button gets the first icon at once, when it is loaded.
  void SetButton(CButton* button);
  // True starts the timer; false stops it and shows the first icon.
  void Activate(bool active);
  // The icon becomes the current one, and the button's.
  void SetCurrent(HICON icon);
  // The other icon becomes the current one.
  void Flash();
  HICON GetCurrent() const { return mCurrentIcon; }

  bool ListenToMessage(LONG message, const void* p1, const void* p2) override;

 private:
  void DestroyIcons();

  CTimer mTimer;
  CButton* mButton = nullptr;
  HICON mFirstIcon = nullptr;
  HICON mSecondIcon = nullptr;
  HICON mCurrentIcon = nullptr;
};
