/*
 * Watches a media description and a file, and replaces the file's extension when the description's
 * splitter type changes.
 */
#include "mediadata/CMediaFileNameMonitor.h"

#include "FileExtensions.h"

CMediaFileNameMonitor::CMediaFileNameMonitor(const CMediaFileNameMonitor& other) : CModelMonitor() {
  *this = other;
}

CMediaFileNameMonitor& CMediaFileNameMonitor::operator=(const CMediaFileNameMonitor& other) {
  // Going through the setters attaches this monitor itself to the same two objects, not the one
  // copied from.
  SetMediaInfo(other.mMediaInfo.Get());
  SetFile(other.mFile.Get());
  return *this;
}

void CMediaFileNameMonitor::SetMediaInfo(CMediaInfo* info) { mMediaInfo.Set(*this, info); }

void CMediaFileNameMonitor::SetFile(CPersistFile* file) { mFile.Set(*this, file); }

void CMediaFileNameMonitor::Update() {
  CPersistFile* file = mFile.Get();
  // Without a file, or with a path that has no file name, there is nothing to put an extension on.
  if (!file || file->GetFileNameOnly().IsEmpty()) return;
  file->ReplaceExtension(GetExtension());
}

CString CMediaFileNameMonitor::GetExtension() const { return kNoFileExtension; }

bool CMediaFileNameMonitor::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1,
                                    LONG_PTR value2) {
  // Other codes go to the base class; the splitter code ends here.
  if (code != kMediaInfoSplitterTypeCode)
    return CModelMonitor::Respond(code, sender, value1, value2);
  Update();
  return true;
}

void CMediaFileNameMonitor::Forget(const CBroadcaster* gone) {
  mMediaInfo.Forget(gone);
  mFile.Forget(gone);
}
