#pragma once
// The settings of a screen recording: the output, the screen part, the sound source, three hot
// keys and whether the program window gets out of the way.
#include <array>

#include "mediadata/CAudioSource.h"
#include "mediadata/CAudioWriter.h"
#include "mediadata/CHotKey.h"
#include "mediadata/CScreenInput.h"

constexpr LONG kScreenRecorderSettingMinimizeWhenCaptureCode = MakeFourCharCode("srcr");

class CScreenRecorderSetting : public CPersistClass<CScreenRecorderSetting, CAudioWriter> {
 public:
  static constexpr LONG kType = MakeFourCharCode("srcp");
  static const CMetaClass sMetaClass;
  static constexpr int kHotKeyCount = 3;

  // AVI with PCM audio at 5 frames per second in the captured size; hot keys Ctrl + Enter,
  // Ctrl + End and Ctrl + Space.
  CScreenRecorderSetting();

  CScreenInput& GetScreenInput() { return mScreenInput; }
  const CScreenInput& GetScreenInput() const { return mScreenInput; }
  CAudioSource& GetAudioSource() { return mAudioSource; }
  const CAudioSource& GetAudioSource() const { return mAudioSource; }
  // Index 0 to kHotKeyCount - 1; any other throws std::out_of_range.
  CHotKey& GetHotKey(int index) { return mHotKeys.at(index); }
  const CHotKey& GetHotKey(int index) const { return mHotKeys.at(index); }

  // The program window is minimised while recording; true at first.
  bool SetMinimizeWhenCapture(bool minimize);
  bool GetMinimizeWhenCapture() const { return mMinimizeWhenCapture; }

  // The record keeps the flag after the members.
  void SaveSelf(CPersistStorage& storage) const override;
  void LoadSelf(CPersistStorage& storage) override;

 protected:
  virtual bool ValidateMinimizeWhenCapture(bool minimize) const { return minimize; }
  virtual void SideEffectMinimizeWhenCaptureChanged() {}

 private:
  CScreenInput mScreenInput;
  CAudioSource mAudioSource;
  std::array<CHotKey, kHotKeyCount> mHotKeys;
  bool mMinimizeWhenCapture = true;
};
