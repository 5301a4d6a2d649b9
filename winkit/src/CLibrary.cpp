/*
 * Loads a library on first demand and frees it on destruction.
 */
#include "winkit/CLibrary.h"

#include "ScratchText.h"

CLibrary::CLibrary(const char* path) { Load(path); }

CLibrary::~CLibrary() {
  if (IsLoaded()) FreeLibrary(mModule);
}

void CLibrary::Load(const char* path) { mPath = path ? path : ""; }

bool CLibrary::LoadLibraryA() {
  if (!IsLoaded() && !mTried) {
    // Set before the attempt, so a library that fails to load is not searched for on every call.
    mTried = true;
    mModule = ::LoadLibraryA(mPath.c_str());
  }
  return IsLoaded();
}

char* CLibrary::GetFilePath() const { return ScratchText(mPath); }
