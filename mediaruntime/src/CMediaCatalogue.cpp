/*
 * Keeps one shared catalogue pointer for the program, null until set.
 */
#include "mediaruntime/CMediaCatalogue.h"

#include <utility>

namespace {

CMediaCatalogue* sCatalogue = nullptr;

}  // namespace

CMediaCatalogue* CMediaCatalogue::Get() { return sCatalogue; }

// Returns the previous pointer and deletes nothing, so a caller can restore it.
CMediaCatalogue* CMediaCatalogue::Set(CMediaCatalogue* catalogue) { return std::exchange(sCatalogue, catalogue); }
