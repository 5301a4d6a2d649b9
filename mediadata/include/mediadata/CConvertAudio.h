#pragma once
// An audio conversion job: one input file into one output file, with the output settings'
// own defaults.
#include "mediadata/CConversionJob.h"

class CConvertAudio : public CConversionJob<CConvertAudio> {
 public:
  static constexpr LONG kType = MakeFourCharCode("cvta");
  static const CMetaClass sMetaClass;
};
