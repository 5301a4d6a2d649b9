#pragma once
// Where motion was seen (original-frame pixels) and when (seconds of the stream).
#include "enginebase/CArea.h"

class CMotionRecord : public CArea {
 public:
  CMotionRecord() = default;
  ~CMotionRecord() override;

  void SetTime(double time) { mTime = time; }
  double GetTime() const { return mTime; }

 private:
  double mTime = 0;
};
