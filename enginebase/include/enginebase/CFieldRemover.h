#pragma once
// Removes one field of an interlaced frame in place by line doubling: every line of the removed field
// is replaced by its neighbour of the kept field. Lines pair from the top of the picture, (0, 1),
// (2, 3) ..., whichever way they are stored; an odd last line has no partner and stays.
#include "enginebase/CVideoProcessor.h"

class CFieldRemover : public CVideoProcessor {
 public:
  // Describes the frame: the whole frame is processed. A negative height means the lines are stored
  // bottom-up (the last stored line is the top of the picture). With secondField the second line of
  // each pair is kept and copied over the first; without it the first over the second.
  void SetVideoFrame(unsigned char* data, EColorFormat color, int width, int height, bool secondField);

  // Single-plane layouts (16- to 32-bit RGB, AYUV and the packed 4:2:2 layouts) have whole lines
  // doubled, padding included; IYUV and YV12 only their luma plane, as each chroma line already
  // serves two luma lines. Other layouts are left as they are.
  void Process();

 private:
  void ProcessSimple();
  void ProcessPlanar();
  void DoubleLines(unsigned char* top, SHORT lineSize, USHORT lines) const;

  bool mSecondField = false;
};
