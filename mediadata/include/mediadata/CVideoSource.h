/*
 * Holds a device name and a sound flag, and adds both to the record of the persistent base. The
 * Validate hooks hand their value back and the SideEffect hooks do nothing, so a derived class
 * overrides them to restrict a value or act on a change.
 */
#pragma once
// Where a recording's picture comes from: a video capture device.
#include "mediadata/CPersistClass.h"

constexpr LONG kVideoSourceDeviceCode = MakeFourCharCode("vsrd");
constexpr LONG kVideoSourceCaptureAudioCode = MakeFourCharCode("vsre");

class CVideoSource : public CPersistClass<CVideoSource, CPersistObject> {
 public:
  static constexpr LONG kType = MakeFourCharCode("vsrc");
  static const CMetaClass sMetaClass;

  bool SetDevice(const char* device);
  // The reference is to the member itself: copy it to keep the old name across a SetDevice.
  const CString& GetDevice() const { return mDevice; }
  // Sound is recorded with the picture; true at first.
  bool SetCaptureAudio(bool capture);
  bool GetCaptureAudio() const { return mCaptureAudio; }

  void SaveSelf(CPersistStorage& storage) const override;
  void LoadSelf(CPersistStorage& storage) override;

 protected:
  virtual CString ValidateDevice(const char* device) const { return device; }
  virtual void SideEffectDeviceChanged() {}
  virtual bool ValidateCaptureAudio(bool capture) const { return capture; }
  virtual void SideEffectCaptureAudioChanged() {}

 private:
  CString mDevice;
  bool mCaptureAudio = true;
};
