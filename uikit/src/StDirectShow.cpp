/*
 * Initialises COM for the outermost guard only; nested ones do nothing. COM counts per thread, so
 * destroy it on the creating thread.
 */
#include "uikit/StDirectShow.h"

#include "com/Runtime.h"

StDirectShow* StDirectShow::sDirectShow = nullptr;

StDirectShow::StDirectShow() {
  if (sDirectShow) return;
  CoInitialize(nullptr);
  sDirectShow = this;
}

StDirectShow::~StDirectShow() {
  if (sDirectShow != this) return;
  CoUninitialize();
  sDirectShow = nullptr;
}
