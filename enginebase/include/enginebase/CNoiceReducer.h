#pragma once
// Removes isolated luma spikes in place: a sample clearly above, or clearly below, all four of its
// direct neighbours becomes their average. The owner describes each frame with the processor's
// setters and calls Process().
#include "enginebase/CVideoProcessor.h"

class CNoiceReducer : public CVideoProcessor {
 public:
  // Filters the luma of the input rectangle line by line from the top, left to right; the left and
  // upper neighbours of a sample are therefore already filtered. The outermost lines and columns and
  // the chroma stay as they are, and so do frames of layouts without luma (RGB, palette).
  void Process();

  // The rule for one sample: when it exceeds each neighbour by more than 16, or each neighbour
  // exceeds it by more than 16, it becomes the neighbours' truncated average.
  static void ProcessData(BYTE& sample, UINT left, UINT right, UINT above, UINT below);
};
