#pragma once
#include "mediadata/CMediaBatch.h"

// The video conversion list: AVI, scaled to fit, PCM audio.
class CVideoBatch : public CPersistClass<CVideoBatch, CMediaBatch> {
 public:
  static constexpr LONG kType = MakeFourCharCode("vibc");
  static const CMetaClass sMetaClass;

  CVideoBatch();
};
