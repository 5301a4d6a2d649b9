#pragma once
// The base of every panel that shows a graph's state (play, pause and stop, a position slider, a
// time text): it follows one graph's seeker and play-state broadcasts and, while a seeker is
// connected, ticks every 10 ms so the panel can show the moving position.
//
// Hook contracts: EnableSeeker(true) starts the tick and (false) stops it; overrides enable or
// disable their seek controls and call the base. ReflectState shows the play state; the base
// enables the seeker exactly when a graph is attached. ReflectSeeker shows the position at each
// tick; the base does nothing. UI thread only (the ticks come through the thread's message loop).
#include "enginebase/CBroadcaster.h"
#include "uikit/CTimer.h"

class CDirectShowGraph;

class CDirectShowInterface : public CListener {
 public:
  // Listens to its own timer from here on.
  CDirectShowInterface();
  // SetGraph(null), which stops the tick.
  ~CDirectShowInterface() override;

  // Nothing when it is the graph followed. Otherwise stops listening to the old graph, follows
  // the new one and calls ReflectState (also for null).
  void SetGraph(CDirectShowGraph* graph);
  CDirectShowGraph* GetGraph() const { return mGraph; }

  virtual void EnableSeeker(bool enable);
  virtual void ReflectState();
  virtual void ReflectSeeker() {}

  // 1000 and 1001 enable and disable the seeker, 1003 reflects the state, each tick the seeker;
  // 1002 is taken without touching its handled flag. A followed graph that is deleted is let go
  // (ReflectState without a graph). Others go to CListener.
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override;

 protected:
  const CTimer& GetTimer() const { return mTimer; }

 private:
  static constexpr ULONG kSeekerPeriod = 10;  // milliseconds

  CDirectShowGraph* mGraph = nullptr;  // not owned
  CTimer mTimer;
};
