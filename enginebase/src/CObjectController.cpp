/*
 * Answers an object-changed message with Refresh and passes other codes to CListener. The
 * remaining methods are neutral defaults: no action, or an empty text.
 */
#include "enginebase/CObjectController.h"

#include "enginebase/CPersistObject.h"
#include "enginebase/UStringBuffer.h"

bool CObjectController::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  if (code != kObjectChangedCode) return CListener::Respond(code, sender, value1, value2);
  Refresh();
  return true;
}

void CObjectController::Refresh() {}

void CObjectController::Enable() {}

void CObjectController::Disable() {}

char* CObjectController::GetText() { return UStringBuffer::Text(""); }
