/*
 * Keeps QuickTime started for an object's life, undoing a half-finished start at once and a full
 * one in reverse order.
 */
#include "qtfilters/StQuickTime.h"

#include "quicktime/QtMovies.h"

StQuickTime::StQuickTime() {
  if (InitializeQTML(0) != noErr) return;
  if (EnterMovies() != noErr) {
    TerminateQTML();
    return;
  }
  mStarted = true;
}

StQuickTime::~StQuickTime() {
  if (!mStarted) return;
  ExitMovies();
  TerminateQTML();
}
