#pragma once
// A time range inside a media file: a start and an end, in seconds, within a known maximum (0
// while the media's length is not known). The validations keep the three consistent whatever
// order they are set in.
#include "mediadata/CPersistClass.h"

constexpr LONG kDurationMaxCode = MakeFourCharCode("durb");
constexpr LONG kDurationStartCode = MakeFourCharCode("durc");
constexpr LONG kDurationEndCode = MakeFourCharCode("durd");

class CDuration : public CPersistClass<CDuration, CPersistObject> {
 public:
  static constexpr LONG kType = MakeFourCharCode("dura");
  static const CMetaClass sMetaClass;

  // Above 0 only: a maximum once known is never unknown again. Start and end are validated
  // again against it, after it is announced.
  bool SetMax(double seconds);
  double GetMax() const { return mMax; }
  // A negative start becomes 0, one beyond the maximum 0; one beyond the end stays where it was
  // (or becomes 0 when the range was reversed).
  bool SetStart(double seconds);
  double GetStart() const { return mStart; }
  // An end beyond the maximum becomes the maximum; one before the start stays where it was (or
  // becomes the start when that was not before it).
  bool SetEnd(double seconds);
  double GetEnd() const { return mEnd; }

  // Sets the end to start + length.
  bool SetDuration(double length);
  double GetDuration() const { return mEnd - mStart; }

  void SaveSelf(CPersistStorage& storage) const override;
  // The three values load as stored, without the validations.
  void LoadSelf(CPersistStorage& storage) override;

 protected:
  virtual double ValidateMax(double seconds) const;
  virtual void SideEffectMaxChanged();
  virtual double ValidateStart(double seconds) const;
  virtual void SideEffectStartChanged() {}
  virtual double ValidateEnd(double seconds) const;
  virtual void SideEffectEndChanged() {}

 private:
  double mMax = 0;
  double mStart = 0;
  double mEnd = 0;
};
