#pragma once
// What every conversion job holds beyond its output: the input file and its description. The
// record is the output part, then the input file, then the description.
#include "mediadata/CAudioWriter.h"
#include "mediadata/CVideoInput.h"

template <class Self>
class CConversionJob : public CPersistClass<Self, CAudioWriter> {
 public:
  CPersistFile& GetInputFile() { return mInputFile; }
  const CPersistFile& GetInputFile() const { return mInputFile; }
  CVideoInput& GetVideoInput() { return mVideoInput; }
  const CVideoInput& GetVideoInput() const { return mVideoInput; }

  void Clean() override {
    CAudioWriter::Clean();
    mInputFile.Clean();
    mVideoInput.Clean();
  }
  void SaveSelf(CPersistStorage& storage) const override {
    CAudioWriter::SaveSelf(storage);
    mInputFile.Save(storage);
    mVideoInput.Save(storage);
  }
  void LoadSelf(CPersistStorage& storage) override {
    CAudioWriter::LoadSelf(storage);
    mInputFile.Load(storage);
    mVideoInput.Load(storage);
  }

 private:
  CPersistFile mInputFile;
  CVideoInput mVideoInput;
};
