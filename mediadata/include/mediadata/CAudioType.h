/*
 * Adds an audio encoder and a Windows Media profile, both held by value, to the container settings
 * of CMediaInfo. The non-const getters return references to those members, so callers edit the
 * settings in place.
 */
#pragma once
// The output settings of an audio-only writer: container, audio encoder, Windows Media profile.
#include "mediadata/CAudioCodec.h"
#include "mediadata/CMediaInfo.h"
#include "mediadata/CWmCodec.h"

class CAudioType : public CPersistClass<CAudioType, CMediaInfo> {
 public:
  static constexpr LONG kType = MakeFourCharCode("atyp");
  static const CMetaClass sMetaClass;

  // WAV.
  CAudioType();

  // Valid only while this object lives, since the codec is a member.
  CAudioCodec& GetAudioCodec() { return mAudioCodec; }
  const CAudioCodec& GetAudioCodec() const { return mAudioCodec; }
  CWmCodec& GetWmCodec() { return mWmCodec; }
  const CWmCodec& GetWmCodec() const { return mWmCodec; }

  void Clean() override;
  void SaveSelf(CPersistStorage& storage) const override;
  void LoadSelf(CPersistStorage& storage) override;

 private:
  CAudioCodec mAudioCodec;
  CWmCodec mWmCodec;
};
