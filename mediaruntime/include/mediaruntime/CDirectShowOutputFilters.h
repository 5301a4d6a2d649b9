#pragma once
// The root of the output sets: the sink side of one graph, what follows the input set's video
// and audio pins up to renderers or a file. Connection is a step of its own after Create.
//
// Owner's order: construct on the graph, set up, Create, Connect, run (GetPosition for the
// progress), Disconnect, Release, delete. Subclasses make their wrappers in CreateWrappers and
// extend the other steps, running the base's. UI thread only; the sets take no locks.
class CDirectShowGraph;
class CFilterPin;

class CDirectShowOutputFilters {
 public:
  explicit CDirectShowOutputFilters(CDirectShowGraph* graph) : mGraph(graph) {}
  CDirectShowOutputFilters(const CDirectShowOutputFilters&) = delete;
  CDirectShowOutputFilters& operator=(const CDirectShowOutputFilters&) = delete;
  virtual ~CDirectShowOutputFilters() = default;

  // CreateWrappers, then CreateFilters, stopping at the first false.
  virtual bool Create();
  // Makes the wrappers; the root needs none (true).
  virtual bool CreateWrappers() { return true; }
  // Creates the filters of the wrappers; true in the root.
  virtual bool CreateFilters() { return true; }
  // Releases the filters; nothing in the root.
  virtual void Release() {}
  // Connects the input set's pins (either may be null) to the set; false in the root.
  virtual bool Connect(CFilterPin* videoPin, CFilterPin* audioPin);
  // Breaks the set's connections; nothing in the root.
  virtual void Disconnect() {}
  // Seconds written so far; false when the set cannot tell.
  virtual bool GetPosition(double& seconds);
  // False in every set of this system.
  virtual bool QueryTime(double& seconds);

  CDirectShowGraph* GetGraph() const { return mGraph; }

 protected:
  CDirectShowGraph* mGraph;  // not owned
};
