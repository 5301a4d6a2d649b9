/*
 * Keeps a registry flag at 1 while a guard lives; a flag still set at the next start means the
 * destructor did not run.
 */
#include "uikit/StCrashGuard.h"

#include "uikit/CRegistry.h"

namespace {

CRegistry RunningValue() { return CRegistry("Crash Guard", "Running"); }

}  // namespace

StCrashGuard* StCrashGuard::sGuard = nullptr;

StCrashGuard::StCrashGuard() : mCrashed(RunningValue().GetValue(0) != 0) {
  // Must follow the read in the initialiser list, or every start would look like a crash.
  RunningValue().SetValue(1);
  if (!sGuard) sGuard = this;
}

StCrashGuard::~StCrashGuard() {
  RunningValue().SetValue(0);
  if (sGuard == this) sGuard = nullptr;
}

bool StCrashGuard::CrashedLastTime() { return sGuard && sGuard->mCrashed; }
