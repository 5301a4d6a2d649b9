#pragma once
// The output side of every job, list and recorder setting: the output settings and the output
// file (in a list, the output folder).
#include "mediadata/CPersistFile.h"
#include "mediadata/CVideoType.h"

class CAudioWriter : public CPersistClass<CAudioWriter, CPersistObject> {
 public:
  static constexpr LONG kType = MakeFourCharCode("auwr");
  static const CMetaClass sMetaClass;

  CVideoType& GetVideoType() { return mVideoType; }
  const CVideoType& GetVideoType() const { return mVideoType; }
  // The same object as its audio part.
  CAudioType& GetAudioType() { return mVideoType; }
  const CAudioType& GetAudioType() const { return mVideoType; }
  CPersistFile& GetOutputFile() { return mOutputFile; }
  const CPersistFile& GetOutputFile() const { return mOutputFile; }

  void Clean() override;
  void SaveSelf(CPersistStorage& storage) const override;
  void LoadSelf(CPersistStorage& storage) override;

 private:
  CVideoType mVideoType;
  CPersistFile mOutputFile;
};
