#pragma once
// Synchronous messaging: a broadcaster sends numbered messages to its listeners, last added first.
#include "enginebase/CPointerList.h"

class CBroadcaster;
class CListener;

// Message codes the mechanism itself uses.
constexpr LONG kBroadcasterGoneMessage = 0;
constexpr LONG kNotifyMessage = 1;

// Carried by kNotifyMessage; lives on the sender's stack for one broadcast only.
// The values carry pointers at times, so they keep pointer width.
struct SNotifyData {
  LONG code;
  CBroadcaster* sender;
  LONG_PTR value1;
  LONG_PTR value2;
};

class CBroadcaster {
 public:
  CBroadcaster() = default;
  CBroadcaster(const CBroadcaster&) = delete;
  CBroadcaster& operator=(const CBroadcaster&) = delete;
  virtual ~CBroadcaster();

  void AddListener(CListener* listener);
  void RemoveListener(CListener* listener);

  void StartBroadcasting() { mBroadcasting = true; }
  void StopBroadcasting() { mBroadcasting = false; }
  bool IsBroadcasting() const { return mBroadcasting; }

  // A listener may destroy the broadcaster while it hears the message: the walk then ends at once
  // and touches nothing of the broadcaster again.
  bool Broadcast(LONG message, const void* p1, const void* p2);
  // Broadcast for a sender with more to do afterwards: false when a listener destroyed it.
  bool SurvivesBroadcast(LONG message, const void* p1, const void* p2);
  bool Notify(LONG code, LONG_PTR value1, LONG_PTR value2);

  int GetListenerCount() const { return mListeners.GetItemCount(); }

 private:
  CPointerList mListeners;
  bool mBroadcasting = true;
  // Set by the destructor: the flag of the innermost broadcast under way, which passes it outward.
  bool* mDestroyed = nullptr;
};

class CListener {
 public:
  CListener() = default;
  CListener(const CListener&) = delete;
  CListener& operator=(const CListener&) = delete;
  virtual ~CListener();

  virtual bool ListenToMessage(LONG message, const void* p1, const void* p2);
  virtual bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2);

  // The listener's half of AddListener and RemoveListener.
  void AddBroadcaster(CBroadcaster* broadcaster);
  void RemoveBroadcaster(CBroadcaster* broadcaster);

  void StartListening() { mListening = true; }
  void StopListening() { mListening = false; }
  bool IsListening() const { return mListening; }

  int GetBroadcasterCount() const { return mBroadcasters.GetItemCount(); }

 private:
  CPointerList mBroadcasters;
  bool mListening = true;
};
