#pragma once
// The WAV and MP3 converter's monitor: a new input file of the job is probed for sound; a file
// with sound sets the job up to convert it the other way (WAV to MP3, anything else to WAV) beside
// it, and a file without sound is refused, its path put back to the last one accepted.
#include "mediadata/CConvertAudio.h"
#include "mediadata/CModelMonitor.h"
#include "mediaruntime/CFilePlaybackAdministrator.h"

class CTonecastMonitor : public CModelMonitor {
 public:
  CTonecastMonitor() = default;
  CTonecastMonitor(const CTonecastMonitor&) = delete;
  CTonecastMonitor& operator=(const CTonecastMonitor&) = delete;

  // A new path of the job's input file is checked and taken or put back.
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;
  // Listens to the job and its input file instead of the old ones.
  void SetConvertAudio(CConvertAudio* job);
  // Listens to the file; its path counts as accepted.
  void SetFromFile(CPersistFile* file);
  const CString& GetLastPath() const { return mLastPath; }

 protected:
  void Forget(const CBroadcaster* gone) override;

 private:
  // Whether the path has sound; if so the job's input takes what the probe found.
  bool Validate(const char* path);
  void Accept(const char* path);

  CFilePlaybackAdministrator mProbe;
  CWatchedPointer<CConvertAudio> mJob;
  CWatchedPointer<CPersistFile> mInputFile;
  CString mLastPath;
};
