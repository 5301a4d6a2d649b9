#pragma once
#include "mediadata/CMediaBatch.h"

// The audio conversion list: WAV, PCM audio.
class CAudioBatch : public CPersistClass<CAudioBatch, CMediaBatch> {
 public:
  static constexpr LONG kType = MakeFourCharCode("aubc");
  static const CMetaClass sMetaClass;

  CAudioBatch();
};
