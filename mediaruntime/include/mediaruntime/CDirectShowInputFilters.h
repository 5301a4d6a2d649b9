#pragma once
// The root of the input sets: the source side of one graph, from a source up to one pin that
// delivers video and one that delivers audio. Subclasses make their wrappers on the graph given.
class CDirectShowGraph;
class CFilterPin;

class CDirectShowInputFilters {
 public:
  explicit CDirectShowInputFilters(CDirectShowGraph* graph) : mGraph(graph) {}
  CDirectShowInputFilters(const CDirectShowInputFilters&) = delete;
  CDirectShowInputFilters& operator=(const CDirectShowInputFilters&) = delete;
  virtual ~CDirectShowInputFilters() = default;

  // CreateWrappers, CreateFilters, then ConnectFilters, stopping at the first false.
  virtual bool Create();
  // Makes the wrappers; the root has none (false).
  virtual bool CreateWrappers() { return false; }
  // Creates the filters of the wrappers; false in the root.
  virtual bool CreateFilters() { return false; }
  // Releases the filters; nothing in the root.
  virtual void Release() {}
  // The pins that deliver video and audio; null when the set has none.
  virtual CFilterPin* GetVideoOutPin() { return nullptr; }
  virtual CFilterPin* GetAudioOutPin() { return nullptr; }
  // Connects the set's own filters; false in the root.
  virtual bool ConnectFilters() { return false; }
  // Breaks the set's own connections; nothing in the root.
  virtual void Disconnect() {}
  // The source's position in seconds; false when it cannot tell.
  virtual bool GetPosition(double& seconds);

  CDirectShowGraph* GetGraph() const { return mGraph; }

 protected:
  CDirectShowGraph* mGraph;  // not owned
};
