#pragma once
// Remembers across runs whether a guarded operation was interrupted: the registry value
// "Crash Guard"\"Running" is 1 while a guard lives. A guard that finds it already 1 knows that the
// last guarded operation never ended (the program crashed during it).
class StCrashGuard {
 public:
  StCrashGuard();
  StCrashGuard(const StCrashGuard&) = delete;
  StCrashGuard& operator=(const StCrashGuard&) = delete;
  virtual ~StCrashGuard();

  bool Crashed() const { return mCrashed; }
  // The first living guard's answer; false without a living guard.
  static bool CrashedLastTime();

 private:
  bool mCrashed;

  static StCrashGuard* sGuard;
};
