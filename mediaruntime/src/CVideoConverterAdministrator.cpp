/*
 * Converts a media file into a new video file by feeding the outputs of a file input set to the
 * output filters of the base class. Create has the base class build the graph and then reconnects
 * the seeker to a live output of the input, the sound if there is one and otherwise the picture.
 * The input audio type decides whether sound is opened, connected and announced to the output set.
 */
#include "mediaruntime/CVideoConverterAdministrator.h"

#include <algorithm>

#include <memory>

#include "FileConversion.h"
#include "GraphSources.h"
#include "mediaruntime/CFilterPin.h"
#include "mediaruntime/CVideoOutputFilters.h"
#include "mediaruntime/UFiltersUtils.h"

namespace {

bool IsLive(CFilterPin* pin) { return pin && pin->GetPin(); }

}  // namespace

bool CVideoConverterAdministrator::Create() {
  AdjustVideoInfo();
  // The writer would replace the very file it reads.
  if (RefusesInputAsOutput(mInputFile, GetFilePath())) return false;
  if (!CVideoWriterAdministrator::Create()) return false;
  if (IsLive(GetWantedAudioPin()))
    GetGraph()->ReconnectSeeker(GetWantedAudioPin());
  else if (IsLive(GetInputFilters()->GetVideoOutPin()))
    GetGraph()->ReconnectSeeker(GetInputFilters()->GetVideoOutPin());
  return true;
}

// Null stands for no sound, both when the seeker is placed and when the outputs are connected.
CFilterPin* CVideoConverterAdministrator::GetWantedAudioPin() const {
  return mInputAudioType != kAudioNone ? GetInputFilters()->GetAudioOutPin() : nullptr;
}

bool CVideoConverterAdministrator::ConnectFilters() {
  if (!GetInputFilters() || !GetOutputFilters()) return CVideoWriterAdministrator::ConnectFilters();
  return ConnectOutputFilters(GetInputFilters()->GetVideoOutPin(), GetWantedAudioPin());
}

bool CVideoConverterAdministrator::CreateInputFilters() {
  SetInputFilters(UFiltersUtils::CreateFileInputFilters(GetGraph(), mInputSplitterType));
  return TestFileInputFilters();
}

bool CVideoConverterAdministrator::TestFileInputFilters() {
  // An input that cannot be opened is released at once, so no half-opened set stays in the graph.
  if (OpenFileInput(GetInputFilters(), true, mInputAudioType != kAudioNone, mInputAudioType, mInputFile)) return true;
  ReleaseInputFilters();
  return false;
}

void CVideoConverterAdministrator::ConfigOutputFilters() {
  // This is a copy, so the input's frame rate replaces the chosen one for this job only and the
  // stored settings stay as they are.
  SVideoOutputSettings video = GetVideoSettings();
  if (video.useInputFrameRate) video.frameRate = mInputFrameRate;
  HandOutputSettings(video, mInputAudioType != kAudioNone);
  if (CVideoOutputFilters* filters = GetVideoOutputFilters()) filters->SetRegulateTimecode(mRegulateTimecode);
}

bool CVideoConverterAdministrator::Play() {
  StartProgress();
  return PlayFreeRunning();
}

// Rounds up to a multiple of the block: 350 with a block of 16 gives (350 + 15) / 16 = 22, times
// 16 = 352. A block of 0 counts as 1 and leaves the size alone.
USHORT CVideoConverterAdministrator::AdjustSize(USHORT size, USHORT block) {
  block = std::max<USHORT>(block, 1);
  return static_cast<USHORT>((size + block - 1) / block * block);
}

CString CVideoConverterAdministrator::GetText() { return ConvertingText(mInputFile, GetFilePath()); }

double CVideoConverterAdministrator::GetProgress() {
  // A duration of 0 is not known yet or not given, and nothing can be measured against it.
  if (mInputDuration == 0) return 0;
  const double span = GetTrimStop() - GetTrimStart();
  // A trimmed job is measured against its own span: from 10 to 40 seconds that is 30. An empty or
  // reversed span falls back to the whole duration.
  return std::min(GetWrittenFraction(IsTrimmed() && span > 0 ? span : mInputDuration), 1.0);
}
