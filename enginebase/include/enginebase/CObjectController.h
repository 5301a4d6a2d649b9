#pragma once
// Base of the user-interface controllers. A controller registers with AddListener on the
// persistent objects it edits and refreshes itself whenever one of them announces a change,
// the end of a load included; its broadcaster half speaks to its panels.
#include "enginebase/CBroadcaster.h"

class CObjectController : public CListener, public CBroadcaster {
 public:
  CObjectController() = default;
  ~CObjectController() override = default;

  // kObjectChangedCode from any object listened to refreshes; other codes go to the base.
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;

  // Shows the edited objects' current values in the controls.
  virtual void Refresh();
  virtual void Enable();
  virtual void Disable();
  // A scratch text, empty here.
  virtual char* GetText();
};
