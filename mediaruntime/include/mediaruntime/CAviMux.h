#pragma once
// The platform's AVI multiplexer: fully interleaved files, an input pin added for each one
// connected (so "Video In" and "Audio In" are any free input pin, looked up again while
// unconnected), and the input streams' start and stop for capture.
#include "dshow/ClassIds.h"
#include "dshow/Writers.h"
#include "mediaruntime/CMultiplexerFilter.h"
#include "mediaruntime/TFixedFilter.h"

class CAviMux : public TFixedFilter<CMultiplexerFilter, CLSID_AviMux, EPromptKind::kDirectX> {
 public:
  CAviMux(CDirectShowGraph* graph, const char* name);
  ~CAviMux() override;

  // Creates the filter and sets its interleaving (capture while sCapturing, else full); false,
  // the filter kept, when it has no IConfigInterleaving.
  bool Create() override;
  // The stream controls, then the pins and the filter.
  void Release() override;

  // Takes the stream control of each input pin that has one, once.
  void GetControls();
  // Starts both input streams at 0 / stops them now, each that has a stream control (cookie 1).
  void StartRecording();
  void StopRecording();

  // Interleaving for live capture; nothing in the system sets it.
  static bool sCapturing;

 private:
  IAMStreamControl* mVideoControl = nullptr;  // one reference each
  IAMStreamControl* mAudioControl = nullptr;
};
