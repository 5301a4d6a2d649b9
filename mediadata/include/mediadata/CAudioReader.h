#pragma once
// One item of a conversion list: the input file, what probing found in it, and the name of the
// file it becomes, which the list's output folder is put in front of.
#include "mediadata/CPersistFile.h"
#include "mediadata/CVideoInput.h"

class CAudioReader : public CPersistClass<CAudioReader, CPersistObject> {
 public:
  static constexpr LONG kType = MakeFourCharCode("aurd");
  static const CMetaClass sMetaClass;

  CPersistFile& GetInputFile() { return mInputFile; }
  const CPersistFile& GetInputFile() const { return mInputFile; }
  CVideoInput& GetVideoInput() { return mVideoInput; }
  const CVideoInput& GetVideoInput() const { return mVideoInput; }
  CPersistFile& GetOutputFile() { return mOutputFile; }
  const CPersistFile& GetOutputFile() const { return mOutputFile; }

  void Clean() override;
  void SaveSelf(CPersistStorage& storage) const override;
  // A loaded output name keeps only its last component, so that a list file cannot send the
  // output out of the folder ("../x.avi", "/tmp/x.avi"); "." and ".." name no file and go.
  void LoadSelf(CPersistStorage& storage) override;

 private:
  CPersistFile mInputFile;
  CVideoInput mVideoInput;
  CPersistFile mOutputFile;
};
