#pragma once
// Names the output file of each track of a CD conversion by its number, counted from 1, and the
// audio extension of the output container: the first track of a WAV batch is Track01.wav.
#include "mediadata/CAudioCdBatch.h"
#include "mediadata/CBatchNameMonitor.h"

class CAudioCdBatchFileNameMonitor
    : public CBatchNameMonitor<CAudioCdBatch, CAudioCdReader, &CAudioCdBatch::GetTracks> {
 public:
  void UpdateFile(CAudioCdReader* track) override;
  CString GetExtension() const override;
};
