#pragma once
// Keeps COM initialised for the lifetime of the first guard; guards nested inside it do nothing.
// UI thread only.
class StDirectShow {
 public:
  StDirectShow();
  StDirectShow(const StDirectShow&) = delete;
  StDirectShow& operator=(const StDirectShow&) = delete;
  virtual ~StDirectShow();

 private:
  // The guard that initialised COM.
  static StDirectShow* sDirectShow;
};
