/*
 * Collects the settings of a screen recorder on top of an audio writer: the screen input, an audio
 * source, hot keys and a flag for minimizing. The constructor sets the defaults, and loading
 * replaces them with stored values.
 */
#include "mediadata/CScreenRecorderSetting.h"

#include "enginebase/CPersistStorage.h"

namespace {

constexpr unsigned char kEnterKey = 13;
constexpr unsigned char kEndKey = 35;
constexpr unsigned char kSpaceKey = 32;

// Sets all three modifiers, so the result is Ctrl plus the key whatever the hot key held before.
void PresetControlKey(CHotKey& hotKey, unsigned char key) {
  hotKey.SetCtl(true);
  hotKey.SetAlt(false);
  hotKey.SetShift(false);
  hotKey.SetKeyCode(key);
}

}  // namespace

CScreenRecorderSetting::CScreenRecorderSetting() {
  GetVideoType().SetSplitterType(kSplitterAvi);
  GetAudioType().GetAudioCodec().SetAudioType(kAudioPcm);
  CVideoOutput& output = GetVideoType().GetVideoOutput();
  // The rate is not kept from the source; 5 frames per second is set instead, while the size is
  // kept.
  output.SetKeepFrameRate(false);
  output.SetKeepSize(true);
  output.SetFrameRate(5.0);
  SetMinimizeWhenCapture(true);
  // The defaults are Ctrl+Enter, Ctrl+End and Ctrl+Space.
  PresetControlKey(mHotKeys[0], kEnterKey);
  PresetControlKey(mHotKeys[1], kEndKey);
  PresetControlKey(mHotKeys[2], kSpaceKey);
}

bool CScreenRecorderSetting::SetMinimizeWhenCapture(bool minimize) {
  return ChangeProperty(mMinimizeWhenCapture, ValidateMinimizeWhenCapture(minimize),
                        kScreenRecorderSettingMinimizeWhenCaptureCode,
                        &CScreenRecorderSetting::SideEffectMinimizeWhenCaptureChanged);
}

void CScreenRecorderSetting::SaveSelf(CPersistStorage& storage) const {
  CAudioWriter::SaveSelf(storage);
  mScreenInput.Save(storage);
  mAudioSource.Save(storage);
  // Hot keys are identified by their place in the array, so reordering them would change the
  // meaning of stored settings.
  for (const CHotKey& hotKey : mHotKeys) hotKey.Save(storage);
  storage.Save(mMinimizeWhenCapture);
}

void CScreenRecorderSetting::LoadSelf(CPersistStorage& storage) {
  CAudioWriter::LoadSelf(storage);
  mScreenInput.Load(storage);
  mAudioSource.Load(storage);
  for (CHotKey& hotKey : mHotKeys) hotKey.Load(storage);
  storage.Load(mMinimizeWhenCapture);
}
