#pragma once
// The stored forms of texts and enumerations; texts load through UPersistUtils::Load.
#include "enginebase/CPersistStorage.h"
#include "mfc/CString.h"

inline void SaveText(CPersistStorage& storage, const CString& text) {
  storage.Save(static_cast<const char*>(text));
}

// Enumerations are stored as 32-bit values.
template <class E>
void LoadEnum(CPersistStorage& storage, E& value) {
  LONG stored = 0;
  storage.Load(stored);
  value = static_cast<E>(stored);
}

template <class E>
void SaveEnum(CPersistStorage& storage, E value) {
  storage.Save(static_cast<LONG>(value));
}

// Records of this version or older differ from later ones: a codec's record holds its compression
// type where later ones hold its display and device names, and a sound source's record ends
// after its input line.
constexpr ULONG kLastOldRecordVersion = 1001;
