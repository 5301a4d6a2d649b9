/*
 * Lists the decoder types to try for a container and sets up the source and splitter wrappers that
 * read a file. UInputCandidates finds the container's row in kContainers and appends its
 * candidates to the caller's list, while AVI video is picked from kAviCodes by the subtype's
 * four-character code. CFileInputFilters makes its wrappers through MakeSource and MakeSplitter,
 * and takes the play position from the first filter that can supply one.
 */
#include "mediaruntime/CFileInputFilters.h"

#include <initializer_list>

#include "win32/FourCC.h"

namespace {

// One container with its decoder candidates in the order they are appended. An empty list adds
// nothing for that stream, as for video in the WAV, Ogg and AC3 rows.
struct SContainerCandidates {
  ESplitterType container;
  std::initializer_list<EVideoType> video;
  std::initializer_list<EAudioType> audio;
};

// Copying an initializer_list copies a reference to its array, not the elements, so these named
// lists must live as long as the kContainers rows that share them. At namespace scope they do.
const std::initializer_list<EVideoType> kMpeg2Video = {kVideoMpeg2, kVideoMpeg1, kVideoInterVideo};
const std::initializer_list<EAudioType> kMpeg2Audio = {kAudioMpeg, kAudioMp3, kAudioInterVideo, kAudioAc3};
const std::initializer_list<EVideoType> kWindowsMediaVideo = {kVideoWindowsMedia, kVideoMpeg4,     kVideoMpeg4Dmo,
                                                              kVideoMpeg43Dmo,    kVideoMpeg4sDmo, kVideoDivx};
const std::initializer_list<EAudioType> kWindowsMediaAudio = {kAudioWindowsMedia, kAudioWmSpeech, kAudioMp3,
                                                              kAudioAcelp};

// The AVI video list comes by four-character code (below).
const SContainerCandidates kContainers[] = {
    {kSplitterAvi,
     {},
     {kAudioMp3, kAudioMpeg, kAudioWindowsMedia, kAudioWmSpeech, kAudioAcm2, kAudioInterVideo, kAudioAc3}},
    {kSplitterMpeg1, {kVideoMpeg1}, {kAudioMpeg, kAudioMp3}},
    {kSplitterMpeg2, kMpeg2Video, kMpeg2Audio},
    {kSplitterMpeg2Demux, kMpeg2Video, kMpeg2Audio},
    {kSplitterPixela, kMpeg2Video, kMpeg2Audio},
    {kSplitterWindowsMedia, kWindowsMediaVideo, kWindowsMediaAudio},
    {kSplitterWindowsMediaAcm, kWindowsMediaVideo, kWindowsMediaAudio},
    {kSplitterWav,
     {},
     {kAudioAcm2, kAudioMp3, kAudioMpeg, kAudioWindowsMedia, kAudioWmSpeech, kAudioInterVideo, kAudioAc3}},
    {kSplitterOgg, {}, {kAudioVorbis}},
    {kSplitterAc3, {}, {kAudioInterVideo, kAudioAc3}},
};

// Video candidates for one AVI code; the code is compared by exact value with Data1 of the media
// subtype.
struct SCodeCandidates {
  DWORD code;
  std::initializer_list<EVideoType> video;
};

// Rows are compared in order; every other code takes the default row.
const SCodeCandidates kAviCodes[] = {
    {FourCC("DX50"),
     {kVideoFfdMpeg4, kVideoDivx, kVideoDivxMpeg4, kVideoXvid, kVideoMpeg4, kVideoAvi, kVideoDv, kVideoIndeo4,
      kVideoIndeo5, kVideoMjpeg, kVideoMpeg1, kVideoMpeg2, kVideoWindowsMedia}},
    {FourCC("DIV3"),
     {kVideoFfdMpeg4, kVideoDivx, kVideoXvid, kVideoDivxMpeg4, kVideoMpeg4, kVideoAvi, kVideoDv, kVideoIndeo4,
      kVideoIndeo5, kVideoMjpeg, kVideoMpeg1, kVideoMpeg2, kVideoWindowsMedia}},
    {FourCC("dvsd"),
     {kVideoDv, kVideoAvi, kVideoIndeo5, kVideoIndeo4, kVideoDivxMpeg4, kVideoFfdMpeg4, kVideoXvid, kVideoDivx,
      kVideoMjpeg, kVideoMpeg1, kVideoMpeg2, kVideoMpeg4, kVideoWindowsMedia}},
    {FourCC("IV50"),
     {kVideoIndeo5, kVideoIndeo4, kVideoDivxMpeg4, kVideoFfdMpeg4, kVideoXvid, kVideoDivx, kVideoAvi, kVideoDv,
      kVideoMjpeg, kVideoMpeg1, kVideoMpeg2, kVideoMpeg4, kVideoWindowsMedia}},
    {FourCC("IV41"),
     {kVideoIndeo4, kVideoIndeo5, kVideoDivxMpeg4, kVideoFfdMpeg4, kVideoXvid, kVideoDivx, kVideoAvi, kVideoDv,
      kVideoMjpeg, kVideoMpeg1, kVideoMpeg2, kVideoMpeg4, kVideoWindowsMedia}},
    {FourCC("MJPG"),
     {kVideoMjpeg, kVideoAvi, kVideoIndeo4, kVideoIndeo5, kVideoDivxMpeg4, kVideoFfdMpeg4, kVideoXvid, kVideoDivx,
      kVideoDv, kVideoMpeg1, kVideoMpeg2, kVideoMpeg4, kVideoWindowsMedia}},
    {FourCC("XVID"),
     {kVideoFfdMpeg4, kVideoXvid, kVideoDivxMpeg4, kVideoMpeg4, kVideoDivx, kVideoMjpeg, kVideoAvi, kVideoIndeo4,
      kVideoIndeo5, kVideoDv, kVideoMpeg1, kVideoMpeg2, kVideoWindowsMedia}},
};
// Serves codes that have no row as well as subtypes that are not four-character codes at all.
const std::initializer_list<EVideoType> kAviDefault = {kVideoAvi,   kVideoDv,    kVideoIndeo4,       kVideoIndeo5,
                                                       kVideoMjpeg, kVideoMpeg1, kVideoMpeg2,        kVideoMpeg4,
                                                       kVideoWindowsMedia, kVideoDivxMpeg4, kVideoXvid, kVideoFfdMpeg4};

// Whether the subtype is a four-character code in the standard FOURCC form.
bool IsFourCCSubtype(const GUID& subType) { return FourCCGuid(subType.Data1) == subType; }

// Returns a pointer into the static table, or null for a container without a row, such as
// kSplitterQuickTime; the Fill methods then leave the list as it is.
const SContainerCandidates* Find(ESplitterType container) {
  for (const SContainerCandidates& row : kContainers)
    if (row.container == container) return &row;
  return nullptr;
}

template <typename Type>
void Append(std::vector<Type>& list, std::initializer_list<Type> types) {
  // Appends at the end, so candidates the caller already has keep their place in front.
  list.insert(list.end(), types.begin(), types.end());
}

}  // namespace

// Adds nothing for kSplitterAvi, whose video list is empty in the table; FillAviVideo supplies
// those candidates from the subtype.
void UInputCandidates::FillVideo(ESplitterType container, CVideoCandidates& list) {
  if (const SContainerCandidates* row = Find(container)) Append(list, row->video);
}

void UInputCandidates::FillAudio(ESplitterType container, CAudioCandidates& list) {
  if (const SContainerCandidates* row = Find(container)) Append(list, row->audio);
}

void UInputCandidates::FillAviVideo(const GUID& subType, CVideoCandidates& list) {
  // Data1 alone is not enough: a GUID could share it with a code and differ in the rest, so the
  // whole GUID is checked before the rows are. A DX50 subtype leaves with the list led by
  // kVideoFfdMpeg4, and the return keeps the default list from being added after it.
  if (IsFourCCSubtype(subType))
    for (const SCodeCandidates& row : kAviCodes)
      if (row.code == subType.Data1) return Append(list, row.video);
  Append(list, kAviDefault);
}

// Makes just the wrappers that are missing, so a repeated call keeps existing ones. The file path
// is passed on only when the source is made here. A null result from MakeSplitter does not count
// as a failure.
bool CFileInputFilters::CreateWrappers() {
  if (!mSource) {
    std::unique_ptr<CFileSourceFilter> source(MakeSource());
    if (!source) return false;
    source->SetFilePath(mFilePath);
    mSource = std::move(source);
  }
  if (!mSplitter) mSplitter.reset(MakeSplitter());
  return true;
}

// Ownership goes to the caller. The nothrow form gives null when memory runs out, and
// CreateWrappers turns that into false.
CFileSourceFilter* CFileInputFilters::MakeSource() { return new (std::nothrow) CFileSourceFilter(mGraph, "File"); }

bool CFileInputFilters::GetPosition(double& seconds) {
  // Asks the splitter first, then the audio decoder, the video decoder and the source, skipping
  // those that don't exist. The casts give the braced list the single element type it needs.
  for (CDirectShowFilter* filter : {static_cast<CDirectShowFilter*>(mSplitter.get()),
                                    static_cast<CDirectShowFilter*>(mAudioDecoder.get()),
                                    static_cast<CDirectShowFilter*>(mVideoDecoder.get()),
                                    static_cast<CDirectShowFilter*>(mSource.get())})
    if (filter && filter->GetPosition(seconds)) return true;
  return false;
}
