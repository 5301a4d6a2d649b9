#pragma once
// A video conversion job: one input file into one output file. AVI with PCM audio.
#include "mediadata/CConversionJob.h"

class CConvertVideo : public CConversionJob<CConvertVideo> {
 public:
  static constexpr LONG kType = MakeFourCharCode("cvtv");
  static const CMetaClass sMetaClass;

  CConvertVideo();
};
