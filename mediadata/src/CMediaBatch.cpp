/*
 * Extends an audio writer with a list of audio readers, which is cleaned, saved and loaded after
 * the writer's own part.
 */
#include "mediadata/CMediaBatch.h"

CMediaBatch::CMediaBatch() : mFiles(true, CAudioReader::kType) {}

// Delegating builds the list with its item type before the assignment fills it.
CMediaBatch::CMediaBatch(const CMediaBatch& other) : CMediaBatch() { *this = other; }

void CMediaBatch::AddFile(CAudioReader* item) { mFiles.Add(item); }

void CMediaBatch::RemoveFile(CAudioReader* item) { mFiles.Remove(item); }

CAudioReader* CMediaBatch::GetFile(int index) const {
  // The cast relies on the list holding only CAudioReader items.
  return static_cast<CAudioReader*>(mFiles.GetAt(index));
}

void CMediaBatch::Clean() {
  CAudioWriter::Clean();
  mFiles.Clean();
}

void CMediaBatch::SaveSelf(CPersistStorage& storage) const {
  CAudioWriter::SaveSelf(storage);
  mFiles.Save(storage);
}

void CMediaBatch::LoadSelf(CPersistStorage& storage) {
  CAudioWriter::LoadSelf(storage);
  mFiles.Load(storage);
}
