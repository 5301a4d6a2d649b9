/*
 * Tests one video compressor: whether it takes a given media type and whether its output fits into
 * an AVI multiplexer. ConnectInput joins the source to the compressor, directly or through one of
 * two converters, and TestMux then needs that connection to stand. Disconnect frees the inputs for
 * the next type. Release ends the probe and deletes the scratch file.
 */
#include "mediaruntime/CVideoTestOutputFilters.h"

#include <unistd.h>

#include "win32/Folders.h"

CVideoTestOutputFilters::CVideoTestOutputFilters(CDirectShowGraph* graph)
    : TCompressorProbeFilters(graph, "Video Compressor"),
      mColorConverter(graph, "Color Converter"),
      mRgbConverter(graph, "RGB Converter"),
      mMultiplexer(graph, "Avi Mux"),
      mFileWriter(graph, "File Writer") {}

CVideoTestOutputFilters::~CVideoTestOutputFilters() { CVideoTestOutputFilters::Release(); }

// Without a data folder the path is empty, and CreateFilters then leaves out the file writer.
CString CVideoTestOutputFilters::GetScratchFile() {
  const std::string folder = GetDataFolder();
  return folder.empty() ? CString() : CString((folder + "test.avi").c_str());
}

bool CVideoTestOutputFilters::CreateFilters() {
  mMultiplexer.Create();
  // The application folder may not be written; the probe's file is the user's own scratch file.
  const CString scratch = GetScratchFile();
  if (!scratch.IsEmpty()) {
    mFileWriter.SetFilePath(scratch);
    mFileWriter.Create();
  }
  // Only the converters and the compressor decide the result. A multiplexer that could not be
  // created does not end the probe here.
  return mColorConverter.Create() && mRgbConverter.Create() && mCompressor.Create();
}

void CVideoTestOutputFilters::Release() {
  // Asked before the release, which gives up the filter. The file is deleted only if a writer
  // existed, and only after the writer has let go of it.
  const bool wrote = mFileWriter.GetFilter() != nullptr;
  mFileWriter.Release();
  if (wrote) unlink(mFileWriter.GetFilePath());
  mMultiplexer.Release();
  mCompressor.Release();
  mRgbConverter.Release();
  mColorConverter.Release();
}

void CVideoTestOutputFilters::Disconnect() {
  // The compressor comes first because it is the furthest downstream. The multiplexer and writer
  // are not in the list, since TestMux undoes its own links.
  for (CProcessingFilter* filter : std::initializer_list<CProcessingFilter*>{&mCompressor, &mRgbConverter, &mColorConverter})
    filter->GetInputPin()->Disconnect();
}

bool CVideoTestOutputFilters::ConnectInput(CFilterPin* pin, const AM_MEDIA_TYPE* type) {
  if (!pin || !mCompressor.GetFilter()) return false;
  // The converters are tried only when the direct connection fails, and never both in one chain.
  if (pin->Connect(mCompressor.GetInputPin(), type) || ConnectThrough(pin, type, mColorConverter) ||
      ConnectThrough(pin, type, mRgbConverter))
    return true;
  Disconnect();
  return false;
}

bool CVideoTestOutputFilters::ConnectThrough(CFilterPin* pin, const AM_MEDIA_TYPE* type, CProcessingFilter& converter) {
  // The media type is demanded only between source and converter; converter and compressor agree
  // on their own.
  if (pin->Connect(converter.GetInputPin(), type) && converter.GetOutputPin()->Connect(mCompressor.GetInputPin()))
    return true;
  converter.GetInputPin()->Disconnect();
  return false;
}

bool CVideoTestOutputFilters::TestMux(ESplitterType container) {
  if (container != kSplitterAvi || !mCompressor.GetOutputPin()->Connect(mMultiplexer.GetVideoInPin())) return false;
  // The link to the writer is tried but does not change the answer: what counts is that the
  // multiplexer takes the compressor's output. Both links are undone, so the next test finds the
  // pins free.
  if (mMultiplexer.GetOutputPin()->Connect(mFileWriter.GetInputPin())) mFileWriter.GetInputPin()->Disconnect();
  mMultiplexer.GetVideoInPin()->Disconnect();
  return true;
}

bool CVideoTestOutputFilters::IsDvCompressor() { return mCompressor.IsDv(); }
