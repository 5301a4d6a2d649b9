/*
 * Links broadcasters and listeners in both directions, so that whichever dies first can unlink
 * itself from the other. Messages go to the listeners last to first, and Notify wraps its values
 * in an SNotifyData that ListenToMessage unpacks for Respond.
 */
#include "enginebase/CBroadcaster.h"

CBroadcaster::~CBroadcaster() {
  // Tells a SurvivesBroadcast call still running on this object to stop before it touches a member
  // again.
  if (mDestroyed) *mDestroyed = true;
  // A muted broadcaster must still announce its end.
  mBroadcasting = true;
  Broadcast(kBroadcasterGoneMessage, this, nullptr);
  // A listener that was not listening missed the message above; unlink it directly so that it
  // never reaches this broadcaster again.
  for (int i = mListeners.GetItemCount() - 1; i >= 0; --i)
    if (auto* listener = static_cast<CListener*>(mListeners.GetAt(i)))
      listener->RemoveBroadcaster(this);  // no-op when message 0 already did it
}

void CBroadcaster::AddListener(CListener* listener) {
  if (!listener) return;
  mListeners.Add(listener);
  listener->AddBroadcaster(this);
}

void CBroadcaster::RemoveListener(CListener* listener) {
  if (!listener) return;
  listener->RemoveBroadcaster(this);
  mListeners.Remove(listener);
}

bool CBroadcaster::Broadcast(LONG message, const void* p1, const void* p2) {
  SurvivesBroadcast(message, p1, p2);
  // True even if a listener destroyed this object; a caller that uses the object afterwards needs
  // SurvivesBroadcast instead.
  return true;
}

bool CBroadcaster::SurvivesBroadcast(LONG message, const void* p1, const void* p2) {
  if (!mBroadcasting) return true;
  bool destroyed = false;
  bool* const outer = mDestroyed;
  mDestroyed = &destroyed;
  // Going backwards lets a listener remove itself during its call without shifting those still to
  // be visited.
  for (int i = mListeners.GetItemCount() - 1; i >= 0; --i) {
    auto* listener = static_cast<CListener*>(mListeners.GetAt(i));
    if (listener && listener->IsListening()) listener->ListenToMessage(message, p1, p2);
    if (destroyed) {
      // mDestroyed points only at the innermost broadcast's flag, so each nested level passes the
      // news outwards.
      if (outer) *outer = true;
      return false;
    }
  }
  mDestroyed = outer;
  return true;
}

bool CBroadcaster::Notify(LONG code, LONG_PTR value1, LONG_PTR value2) {
  // Lives on the stack, so listeners must not keep the pointer after the call.
  SNotifyData data{code, this, value1, value2};
  return Broadcast(kNotifyMessage, &data, nullptr);
}

CListener::~CListener() {
  for (int i = mBroadcasters.GetItemCount() - 1; i >= 0; --i)
    if (auto* broadcaster = static_cast<CBroadcaster*>(mBroadcasters.GetAt(i)))
      broadcaster->RemoveListener(this);
}

bool CListener::ListenToMessage(LONG message, const void* p1, const void*) {
  switch (message) {
    case kBroadcasterGoneMessage:
      RemoveBroadcaster(static_cast<CBroadcaster*>(const_cast<void*>(p1)));
      return true;
    case kNotifyMessage: {
      const auto* data = static_cast<const SNotifyData*>(p1);
      return Respond(data->code, data->sender, data->value1, data->value2);
    }
    default:
      return false;
  }
}

bool CListener::Respond(LONG, CBroadcaster*, LONG_PTR, LONG_PTR) { return false; }

void CListener::AddBroadcaster(CBroadcaster* broadcaster) { mBroadcasters.Add(broadcaster); }

void CListener::RemoveBroadcaster(CBroadcaster* broadcaster) { mBroadcasters.Remove(broadcaster); }
