/*
 * Redraws a node when its bound object reports a whole change, leaving other messages to the base.
 */
#include "objectviews/CObjectControlDisplay.h"

#include "enginebase/CPersistObject.h"

bool CObjectControlDisplay::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  // Without the null test, a null sender would match a node that has no object.
  if (code == kObjectChangedCode && sender && sender == GetObject()) {
    Redraw();
    return true;
  }
  return CObjectDisplay::Respond(code, sender, value1, value2);
}
