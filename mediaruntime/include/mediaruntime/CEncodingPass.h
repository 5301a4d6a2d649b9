#pragma once
// The passes of an encoding as one progress action: a list of the passes' own progress actions.
// Nothing fills it: AddPass and Reset do nothing and the list stays empty, so the action reports
// as a plain timed progress action (no text, no progress, no detail level).
#include <memory>
#include <vector>

#include "winkit/CWindowsProgressAction.h"

class CEncodingPass : public CWindowsProgressAction {
 public:
  CEncodingPass() = default;
  // Reset.
  ~CEncodingPass() override;

  // Nothing: the pass is not taken, and stays its caller's.
  void AddPass(CWindowsProgressAction* pass);
  // Nothing.
  void Reset();

 private:
  std::vector<std::unique_ptr<CWindowsProgressAction>> mPasses;  // owned; stays empty
};
