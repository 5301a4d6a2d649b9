/*
 * Builds the audio-only Windows Media output around one CWmAsfWriter kept in mFileWriter.
 * CreateWrappers must run before Connect, which returns false for the audio without a writer.
 */
#include "CWmaOutputFilters.h"

#include "mediaruntime/CWmAsfWriter.h"

bool CWmaOutputFilters::CreateWrappers() {
  if (!CAudioOutputFilters::CreateWrappers()) return false;
  auto writer = std::make_unique<CWmAsfWriter>(mGraph, "WMV Writer");
  writer->SetWantVideo(false);
  writer->SetWantAudio(true);
  writer->SetProfileName(mProfile);
  mFileWriter = std::move(writer);
  return true;
}

// The cast is unchecked and relies on CreateWrappers having stored a CWmAsfWriter; null stays
// null.
CWmAsfWriter* CWmaOutputFilters::GetWriter() const { return static_cast<CWmAsfWriter*>(mFileWriter.get()); }

bool CWmaOutputFilters::Connect(CFilterPin* videoPin, CFilterPin* audioPin) {
  bool connected = false;
  if (audioPin && GetWriter()) {
    CFilterPin* writerPin = GetWriter()->GetAudioInPin();
    connected = audioPin->Connect(writerPin) || InsertAcmConverter(audioPin)->Connect(writerPin);
  }
  if (videoPin && mPreview) ConnectPreview(videoPin);
  return connected;
}

bool CWmaOutputFilters::GetPosition(double& seconds) { return mFileWriter && mFileWriter->GetPosition(seconds); }
