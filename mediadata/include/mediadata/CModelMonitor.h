#pragma once
// Base of the monitors: listeners that keep model values in step with other model values. A
// monitor points at objects it does not own, listens to every one of them, and forgets one as
// soon as it goes, so that it never reaches an object that is gone.
#include "enginebase/CBroadcaster.h"

// One object a monitor points at and listens to.
template <class T>
class CWatchedPointer {
 public:
  CWatchedPointer() = default;
  CWatchedPointer(const CWatchedPointer&) = delete;
  CWatchedPointer& operator=(const CWatchedPointer&) = delete;

  T* Get() const { return mObject; }
  // The listener listens to the new object instead of the old one; false when it is the same.
  bool Set(CListener& listener, T* object) {
    if (object == mObject) return false;
    if (mBroadcaster) mBroadcaster->RemoveListener(&listener);
    mObject = object;
    mBroadcaster = object;
    if (mBroadcaster) mBroadcaster->AddListener(&listener);
    return true;
  }
  bool IsSentBy(const CBroadcaster* sender) const { return sender && sender == mBroadcaster; }
  // Drops the object when it is the broadcaster that went; true when it was. The object is being
  // destroyed, so it is compared by the broadcaster kept from Set and never touched.
  bool Forget(const CBroadcaster* gone) {
    if (!IsSentBy(gone)) return false;
    mObject = nullptr;
    mBroadcaster = nullptr;
    return true;
  }

 private:
  T* mObject = nullptr;
  CBroadcaster* mBroadcaster = nullptr;
};

class CModelMonitor : public CListener {
 public:
  // A broadcaster that goes is forgotten by the monitor, then unlinked as by every listener.
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override;

 protected:
  virtual void Forget(const CBroadcaster* gone) = 0;
};
