#pragma once
// The settings of a recording from a video device that may record only while there is motion.
#include "mediadata/CVideoRecorder.h"

constexpr LONG kVideoMotionCaptureMotionOnCode = MakeFourCharCode("vmcr");

class CVideoMotionCapture : public CPersistClass<CVideoMotionCapture, CVideoRecorder> {
 public:
  static constexpr LONG kType = MakeFourCharCode("vmcp");
  static const CMetaClass sMetaClass;

  // Motion detection; off at first.
  bool SetMotionOn(bool on);
  bool GetMotionOn() const { return mMotionOn; }

  void SaveSelf(CPersistStorage& storage) const override;
  void LoadSelf(CPersistStorage& storage) override;

 protected:
  virtual bool ValidateMotionOn(bool on) const { return on; }
  virtual void SideEffectMotionOnChanged() {}

 private:
  bool mMotionOn = false;
};
