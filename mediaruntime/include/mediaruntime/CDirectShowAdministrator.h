#pragma once
// The base of every task the runtime performs with one filter graph (converting, writing,
// playing, recording, probing): it owns the graph wrapper, one input set and one output set,
// builds them in a fixed order of virtual steps, connects the input set's video and audio pins
// to the output set, runs the graph and relays its completion and play-state to its listeners.
//
// Subclass guide: a task chooses its sets by overriding CreateInputFilters and
// CreateOutputFilters (each makes its set on GetGraph() and answers whether it was created);
// the order of the steps never changes. The release steps delete what the create steps made.
// The graph's events arrive only through a video window: without one no 1002 or 1004 is relayed,
// while 1003 comes from every Play, Stop and Pause. UI thread only.
#include <memory>

#include "enginebase/CBroadcaster.h"
#include "mediaruntime/CDirectShowGraph.h"
#include "mediaruntime/CDirectShowInputFilters.h"
#include "mediaruntime/CDirectShowOutputFilters.h"

class CDirectShowWindow;

class CDirectShowAdministrator : public CBroadcaster, public CListener {
 public:
  CDirectShowAdministrator();
  // Releases.
  ~CDirectShowAdministrator() override;

  // Release, then CreateGraph, CreateInputFilters, CreateOutputFilters and ConnectFilters up to
  // the first false. Built: the graph's seeker is connected and the video window handed to the
  // graph. Any failure releases everything and answers false.
  virtual bool Create();
  // Stop; the graph's seeker goes; DisconnectFilters; the output set, the input set, the graph.
  virtual void Release();
  // Makes the graph wrapper when there is none and creates it, listening to it; a graph that
  // cannot be created is deleted again (false).
  virtual bool CreateGraph();
  // The sets of the task; the base has none (false).
  virtual bool CreateInputFilters() { return false; }
  virtual bool CreateOutputFilters() { return false; }
  // The input set's video and audio pins to the output set's Connect. A refused connection
  // prompts (PromptConnectFailure) and disconnects; a missing set disconnects without a prompt.
  virtual bool ConnectFilters();
  // The output set, then the input set.
  virtual void DisconnectFilters();
  // Each releases and deletes its object; nothing without one.
  virtual void ReleaseOutputFilters();
  virtual void ReleaseInputFilters();
  virtual void ReleaseGraph();
  // Runs the graph; a refusal prompts (PromptPlayFailure). False without a graph.
  virtual bool Play();
  // Stops the graph and rewinds it to 0; false, without the rewind, when it was stopped already.
  virtual bool Stop();
  // False without a graph or when paused already.
  virtual bool Pause();
  // One frame back or on, while paused only.
  virtual bool StepBackward();
  virtual bool StepForward();
  // What the user is told when the sets cannot be connected, or the graph cannot run; the base
  // says nothing.
  virtual void PromptConnectFailure() {}
  virtual void PromptPlayFailure() {}

  // Taken by the next Create; not owned.
  void SetVideoWindow(CDirectShowWindow* window) { mVideoWindow = window; }
  CDirectShowGraph* GetGraph() const { return mGraph.get(); }
  // The graph's position in seconds; false without a graph or when it cannot tell. Virtual, with
  // the seek, for an editor's test to stand in for a player.
  virtual bool GetPosition(double& seconds);
  // Nothing without a graph.
  virtual void SetPosition(double seconds);
  void SetStop(double seconds);
  // The graph's state: not playing, not paused and stopped without a graph.
  bool IsPlaying();
  bool IsPaused();
  bool IsStopped();

  // From the graph: 1002 stops and rewinds (Stop), marks the graph's flag handled and is passed
  // on as (administrator, graph); 1003 is passed on the same way. 1004 (the run failed) stops,
  // marks the error handled and is passed on as (administrator, SGraphErrorData*). A listener
  // may release the graph while it hears 1002 or 1004; nothing of the graph is touched after.
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override;

 protected:
  CDirectShowInputFilters* GetInputFilters() const { return mInputFilters.get(); }
  CDirectShowOutputFilters* GetOutputFilters() const { return mOutputFilters.get(); }
  // For CreateInputFilters and CreateOutputFilters: the set becomes the administrator's.
  void SetInputFilters(std::unique_ptr<CDirectShowInputFilters> filters) { mInputFilters = std::move(filters); }
  void SetOutputFilters(std::unique_ptr<CDirectShowOutputFilters> filters) { mOutputFilters = std::move(filters); }
  // For ConnectFilters with both sets there: the pins (either may be null) to the output set's
  // Connect; a refusal prompts (PromptConnectFailure), disconnects and answers false.
  bool ConnectOutputFilters(CFilterPin* videoPin, CFilterPin* audioPin);

 private:
  std::unique_ptr<CDirectShowGraph> mGraph;
  CDirectShowWindow* mVideoWindow = nullptr;  // not owned
  std::unique_ptr<CDirectShowInputFilters> mInputFilters;
  std::unique_ptr<CDirectShowOutputFilters> mOutputFilters;
};
