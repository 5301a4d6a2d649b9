#pragma once
// Runs a sequence of items (files of a list, tracks, slices) one after another with one
// administrator: each item's graph is started when the one before ends. What an item is, how to
// advance, start, fail and finish are the subclass's hooks; the loop keeps no position itself.
//
// The loop is driven by messages on the UI thread and never waits. A graph's end reaches it inside
// that graph's own broadcast (relayed by the administrator); the loop releases the graph and builds
// the next item's there, and nothing touches the released graph afterwards.
//
// Hook contracts: NextItem moves to the next item (false: none left); ProcessItem sets the
// administrator up for the current item and starts it (true: it runs); FailItem is told of the
// current item when it could not be started or its graph ended with an error, before the loop
// moves on; FinishLoop is called once when no item is left.
#include <memory>

#include "enginebase/CBroadcaster.h"
#include "mediaruntime/CDirectShowAdministrator.h"

class CDirectShowWindow;

// Broadcasts of the loop (the loop, null).
constexpr LONG kLoopItemStartedMessage = 439922;  // ProcessItem started an item
constexpr LONG kLoopFinishedMessage = 439923;     // no item left, or cancelled

class CDirectShowLoop : public CListener, public CBroadcaster {
 public:
  CDirectShowLoop();
  // Stops and releases an administrator that still runs an item (its writer discards what it
  // half wrote), then deletes it.
  ~CDirectShowLoop() override;

  // Kept, and handed to the administrator now and before each run; not owned.
  void SetVideoWindow(CDirectShowWindow* window);
  // The administrator of the whole run; the base has none (null).
  virtual CDirectShowAdministrator* CreateAdministrator() { return nullptr; }
  // Makes the administrator when there is none (listening to it), hands it the video window and
  // starts the next item (ProcessNext). False without an administrator (nothing broadcast) or
  // when no item could be started.
  virtual bool Start();
  // Stops, releases and deletes the administrator, then broadcasts 439923 (FinishLoop is not
  // called). Nothing without an administrator.
  virtual void Cancel();
  // The next item that starts (439922, true), skipping those that fail (FailItem); with none
  // left, FinishLoop and 439923 (false).
  bool ProcessNext();

  virtual bool NextItem() { return false; }
  virtual bool ProcessItem() { return false; }
  virtual void FailItem() {}
  virtual void FinishLoop() {}

  // From the administrator: 1002 (the item is done) stops and releases it and goes on with
  // ProcessNext; 1004 (the item's graph failed) does the same after FailItem. Both count as
  // handled with or without an administrator; the sender is not checked.
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override;

  CDirectShowAdministrator* GetAdministrator() const { return mAdministrator.get(); }

 private:
  // Stop and Release of the administrator, then the next item; nothing without one.
  void EndItem(bool failed);

  std::unique_ptr<CDirectShowAdministrator> mAdministrator;
  CDirectShowWindow* mVideoWindow = nullptr;  // not owned
};
