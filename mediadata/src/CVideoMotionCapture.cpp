/*
 * Extends a video recorder by a motion flag, which is changed through ChangeProperty and stored
 * after the whole recorder part, so loading must read that part first.
 */
#include "mediadata/CVideoMotionCapture.h"

#include "enginebase/CPersistStorage.h"

bool CVideoMotionCapture::SetMotionOn(bool on) {
  return ChangeProperty(mMotionOn, ValidateMotionOn(on), kVideoMotionCaptureMotionOnCode,
                        &CVideoMotionCapture::SideEffectMotionOnChanged);
}

void CVideoMotionCapture::SaveSelf(CPersistStorage& storage) const {
  CVideoRecorder::SaveSelf(storage);
  storage.Save(mMotionOn);
}

void CVideoMotionCapture::LoadSelf(CPersistStorage& storage) {
  CVideoRecorder::LoadSelf(storage);
  storage.Load(mMotionOn);
}
