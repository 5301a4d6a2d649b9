/*
 * Picks the filter set class for a splitter type and tries it on a file. CreateFileInputFilters
 * looks the type up in a table of factory functions, and TestRun sets the wanted streams, their
 * types and the path before it calls Create. TestFileInputFilters joins the two and hands over
 * only a set whose Create succeeded. Its null result therefore means either a type with no row or
 * a failed run.
 */
#include "mediaruntime/UFiltersUtils.h"

#include <memory>

#include "mediaruntime/CAsfFileInputFilters.h"
#include "mediaruntime/CQuickTimeFileInputFilters.h"
#include "mediaruntime/FileInputSets.h"

namespace {

// Gives every set class the same function signature, so that the table can hold plain function
// pointers.
template <typename Set>
std::unique_ptr<CFileInputFilters> Make(CDirectShowGraph* graph) {
  return std::make_unique<Set>(graph);
}

struct SSetRow {
  ESplitterType type;
  std::unique_ptr<CFileInputFilters> (*make)(CDirectShowGraph* graph);
};

const SSetRow kSets[] = {
    {kSplitterAvi, Make<CAviFileInputFilters>},
    {kSplitterMpeg1, Make<CMpeg1FileInputFilters>},
    {kSplitterMpeg2, Make<CMpeg2FileInputFilters>},
    {kSplitterWindowsMedia, Make<CAsfFileInputFilters>},
    {kSplitterWav, Make<CWavFileInputFilters>},
    {kSplitterQuickTime, Make<CQuickTimeFileInputFilters>},
    {kSplitterWindowsMediaAcm, Make<CWmvFileInputFilters>},
    {kSplitterMpeg2Demux, Make<CMpeg2DemuxFileInputFilters>},
    {kSplitterOgg, Make<COggFileInputFilters>},
    {kSplitterAc3, Make<CAc3FileInputFilters>},
    {kSplitterPixela, Make<CMpeg2PixelaFileInputFilters>},
};

}  // namespace

std::unique_ptr<CFileInputFilters> UFiltersUtils::CreateFileInputFilters(CDirectShowGraph* graph, ESplitterType type) {
  // The first row with the type wins, so a second row for the same type would never be reached.
  for (const SSetRow& row : kSets)
    if (row.type == type) return row.make(graph);
  return nullptr;
}

bool UFiltersUtils::TestRun(CFileInputFilters& set, const char* filePath, EVideoType videoType, EAudioType audioType) {
  set.SetWantVideo(videoType != kVideoNone);
  set.SetWantAudio(audioType != kAudioNone);
  set.SetVideoType(videoType);
  set.SetAudioType(audioType);
  set.SetFilePath(filePath);
  if (set.Create()) return true;
  // After a failed Create the set is released but still belongs to the caller;
  // TestFileInputFilters then destroys it.
  set.Release();
  return false;
}

std::unique_ptr<CFileInputFilters> UFiltersUtils::TestFileInputFilters(CDirectShowGraph* graph, const char* filePath,
                                                                       ESplitterType type, EVideoType videoType,
                                                                       EAudioType audioType) {
  std::unique_ptr<CFileInputFilters> set = CreateFileInputFilters(graph, type);
  if (set && !TestRun(*set, filePath, videoType, audioType)) set.reset();
  return set;
}
