#pragma once
// An audio job preset to MP3 output: 44100 Hz stereo 16-bit MPEG Layer-3 in an MP3 file. Made
// only through its type code.
#include "mediadata/CConvertAudio.h"

class CPresetConvertAudio : public CPersistClass<CPresetConvertAudio, CConvertAudio> {
 public:
  static constexpr LONG kType = MakeFourCharCode("mtow");
  static const CMetaClass sMetaClass;

  CPresetConvertAudio();
};
