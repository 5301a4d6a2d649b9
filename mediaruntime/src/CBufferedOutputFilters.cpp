/*
 * Keeps the stages of a file output: video and audio compressors, multiplexer and file writer.
 * MakeAviWriter or MakeSinkWriter fills the writing end. A stage that isn't used is a null pointer
 * and is passed over, so the same code serves sets with different stages.
 */
#include "mediaruntime/CBufferedOutputFilters.h"

#include "mediaruntime/CAviMux.h"
#include "mediaruntime/CFileWriter.h"

CBufferedOutputFilters::~CBufferedOutputFilters() = default;

bool CBufferedOutputFilters::CreateFilters() {
  for (CDirectShowFilter* filter : std::initializer_list<CDirectShowFilter*>{
           mVideoCompressor.get(), mAudioCompressor.get(), mMultiplexer.get(), mFileWriter.get()})
    if (filter && !filter->Create()) return false;
  return true;
}

void CBufferedOutputFilters::Release() {
  // Runs from the file back to the compressors, the reverse of creation.
  for (CDirectShowFilter* filter : std::initializer_list<CDirectShowFilter*>{
           mFileWriter.get(), mMultiplexer.get(), mAudioCompressor.get(), mVideoCompressor.get()})
    if (filter) filter->Release();
}

void CBufferedOutputFilters::Disconnect() {
  if (mFileWriter) mFileWriter->GetInputPin()->Disconnect();
  if (mMultiplexer) {
    mMultiplexer->GetAudioInPin()->Disconnect();
    mMultiplexer->GetVideoInPin()->Disconnect();
  }
  if (CFilterPin* pin = GetVideoCompressorInPin()) pin->Disconnect();
  if (CFilterPin* pin = GetAudioCompressorInPin()) pin->Disconnect();
}

CFilterPin* CBufferedOutputFilters::GetVideoCompressorInPin() {
  return mVideoCompressor ? mVideoCompressor->GetInputPin() : nullptr;
}

CFilterPin* CBufferedOutputFilters::GetAudioCompressorInPin() {
  return mAudioCompressor ? mAudioCompressor->GetInputPin() : nullptr;
}

void CBufferedOutputFilters::MakeAviWriter() {
  mMultiplexer = std::make_unique<CAviMux>(mGraph, "Avi Mux");
  mFileWriter = std::make_unique<CFileWriter>(mGraph, "File Writer");
}

// Takes over the caller's multiplexer and ends the chain in a file sink instead of the AVI file
// writer.
void CBufferedOutputFilters::MakeSinkWriter(std::unique_ptr<CMultiplexerFilter> multiplexer) {
  mMultiplexer = std::move(multiplexer);
  mFileWriter = std::make_unique<CFileSinkFilter>(mGraph, "File Writer");
}

bool CBufferedOutputFilters::GetMultiplexerPosition(double& seconds) {
  // Without a multiplexer this is false and seconds is left as it was.
  return mMultiplexer && mMultiplexer->GetPosition(seconds);
}
