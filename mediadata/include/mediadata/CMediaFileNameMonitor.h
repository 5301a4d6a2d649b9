#pragma once
// Keeps the extension of one output file in step with an output container: when the container
// changes, the file's extension becomes the container's, its folder and name kept.
#include "mediadata/CMediaInfo.h"
#include "mediadata/CModelMonitor.h"
#include "mediadata/CPersistFile.h"

class CMediaFileNameMonitor : public CModelMonitor {
 public:
  CMediaFileNameMonitor() = default;
  // A copy listens to the same objects.
  CMediaFileNameMonitor(const CMediaFileNameMonitor& other);
  CMediaFileNameMonitor& operator=(const CMediaFileNameMonitor& other);

  // The container; names nothing by itself.
  void SetMediaInfo(CMediaInfo* info);
  // The file renamed. The monitor listens to it only to learn when it goes, and names nothing by
  // itself.
  void SetFile(CPersistFile* file);
  // Rewrites the extension; nothing without a file or when its path names no file.
  void Update();
  // Without a dot; "err" here, the extension comes from the subclasses.
  virtual CString GetExtension() const;

  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;

 protected:
  const CMediaInfo* GetMediaInfo() const { return mMediaInfo.Get(); }
  void Forget(const CBroadcaster* gone) override;

 private:
  CWatchedPointer<CMediaInfo> mMediaInfo;
  CWatchedPointer<CPersistFile> mFile;
};
