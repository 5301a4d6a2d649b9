/*
 * Lets monitors drop a vanished broadcaster before CListener handles the message.
 */
#include "mediadata/CModelMonitor.h"

bool CModelMonitor::ListenToMessage(LONG message, const void* p1, const void* p2) {
  if (message == kBroadcasterGoneMessage) Forget(static_cast<const CBroadcaster*>(p1));
  return CListener::ListenToMessage(message, p1, p2);
}
