#pragma once
// Every output setting of a writer: the audio part (container, audio encoder, Windows Media
// profile), the output picture and the video encoder. A settings file holds this record alone.
#include "mediadata/CAudioType.h"
#include "mediadata/CVideoCodec.h"
#include "mediadata/CVideoOutput.h"

class CVideoType : public CPersistClass<CVideoType, CAudioType> {
 public:
  static constexpr LONG kType = MakeFourCharCode("vtyp");
  static const CMetaClass sMetaClass;

  // AVI.
  CVideoType();

  CVideoOutput& GetVideoOutput() { return mVideoOutput; }
  const CVideoOutput& GetVideoOutput() const { return mVideoOutput; }
  CVideoCodec& GetVideoCodec() { return mVideoCodec; }
  const CVideoCodec& GetVideoCodec() const { return mVideoCodec; }

  void Clean() override;
  void SaveSelf(CPersistStorage& storage) const override;
  void LoadSelf(CPersistStorage& storage) override;

 private:
  CVideoOutput mVideoOutput;
  CVideoCodec mVideoCodec;
};
