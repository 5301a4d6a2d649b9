#pragma once
// One track of a CD conversion and the name of the file it becomes, which the batch's output
// folder is put in front of.
#include "mediadata/CAudioCdTrack.h"
#include "mediadata/CPersistFile.h"

class CAudioCdReader : public CPersistClass<CAudioCdReader, CPersistObject> {
 public:
  static constexpr LONG kType = MakeFourCharCode("acdd");
  static const CMetaClass sMetaClass;

  CAudioCdTrack& GetAudioCdTrack() { return mTrack; }
  const CAudioCdTrack& GetAudioCdTrack() const { return mTrack; }
  CPersistFile& GetOutputFile() { return mOutputFile; }
  const CPersistFile& GetOutputFile() const { return mOutputFile; }

  void Clean() override;
  void SaveSelf(CPersistStorage& storage) const override;
  // A loaded output name keeps only its last component, as a list item's does.
  void LoadSelf(CPersistStorage& storage) override;

 private:
  CAudioCdTrack mTrack;
  CPersistFile mOutputFile;
};
