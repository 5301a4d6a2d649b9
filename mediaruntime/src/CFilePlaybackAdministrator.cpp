/*
 * Opens a file for playback by finding a container type that can read it, then joins its streams
 * to the playback filters. CreateInputFilters uses the type in mSplitterType or, if that is
 * kSplitterAuto, tries the types in the order GetBestFitOrder gives for the extension. A try
 * builds an input set, gives it the path and the wanted streams, and keeps it if Create succeeds.
 * The size, rate and format getters read from that set.
 */
#include "mediaruntime/CFilePlaybackAdministrator.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <string>

#include "mediaruntime/CFileInputFilters.h"
#include "mediaruntime/CPlaybackOutputFilters.h"
#include "mediaruntime/UFiltersUtils.h"

namespace {

// The containers worth trying for the extensions of a row, the likeliest first; a file whose
// extension is in no row starts with Windows Media, which opens the most kinds.
struct SBestFit {
  const char* extensions;  // space-separated
  std::vector<ESplitterType> order;
};

// The rows differ mainly in order: apart from kSplitterOgg, which only the ogg row has, they all
// list the same ten types. A misleading extension therefore costs extra tries but still reaches
// those ten.
const SBestFit kBestFit[] = {
    {"wav aif aiff aifc au snd",
     {kSplitterWav, kSplitterWindowsMedia, kSplitterWindowsMediaAcm, kSplitterQuickTime, kSplitterMpeg1,
      kSplitterMpeg2Demux, kSplitterMpeg2, kSplitterPixela, kSplitterAvi, kSplitterAc3}},
    {"wmv wma asf",
     {kSplitterWindowsMedia, kSplitterWindowsMediaAcm, kSplitterMpeg1, kSplitterMpeg2Demux, kSplitterMpeg2,
      kSplitterPixela, kSplitterWav, kSplitterQuickTime, kSplitterAvi, kSplitterAc3}},
    {"avi ivf divx xvid",
     {kSplitterAvi, kSplitterWindowsMedia, kSplitterWindowsMediaAcm, kSplitterMpeg1, kSplitterMpeg2Demux,
      kSplitterMpeg2, kSplitterPixela, kSplitterWav, kSplitterQuickTime, kSplitterAc3}},
    {"mpg mpeg mp3 mp2 m1v m2v mpa mpe mpv2 m3u",
     {kSplitterMpeg1, kSplitterMpeg2Demux, kSplitterMpeg2, kSplitterPixela, kSplitterWindowsMedia,
      kSplitterWindowsMediaAcm, kSplitterWav, kSplitterQuickTime, kSplitterAvi, kSplitterAc3}},
    {"qt mov mp4 3gp 3g2 amc amr dv swf flc fli midi sd2 sdp vr",
     {kSplitterQuickTime, kSplitterWindowsMedia, kSplitterWindowsMediaAcm, kSplitterMpeg1, kSplitterMpeg2Demux,
      kSplitterMpeg2, kSplitterPixela, kSplitterWav, kSplitterAvi, kSplitterAc3}},
    {"ogg",
     {kSplitterOgg, kSplitterWav, kSplitterQuickTime, kSplitterWindowsMedia, kSplitterWindowsMediaAcm,
      kSplitterMpeg1, kSplitterMpeg2Demux, kSplitterMpeg2, kSplitterPixela, kSplitterAvi, kSplitterAc3}},
    {"ac3",
     {kSplitterAc3, kSplitterWav, kSplitterQuickTime, kSplitterWindowsMedia, kSplitterWindowsMediaAcm,
      kSplitterMpeg1, kSplitterMpeg2Demux, kSplitterMpeg2, kSplitterPixela, kSplitterAvi}},
};

// Same ten types as the rows above, for an unknown or empty extension.
const std::vector<ESplitterType> kOtherOrder = {
    kSplitterWindowsMedia, kSplitterWindowsMediaAcm, kSplitterMpeg1, kSplitterMpeg2Demux, kSplitterMpeg2,
    kSplitterPixela,       kSplitterWav,             kSplitterQuickTime, kSplitterAvi, kSplitterAc3};

// One of the opened file's figures; 0 without an input set.
template <typename T>
T Figure(const CFileInputFilters* input, T (CDecodingInputFilters::*figure)() const) {
  // Taking the getter as a member pointer lets all the figures share this one null check; T() is
  // zero for the number types used.
  return input ? (input->*figure)() : T();
}

bool InRow(const char* extensions, const std::string& extension) {
  // The added spaces make this a whole-word search: "mp3" is found in the MPEG row, but "mp" is
  // not, because no space follows it there.
  const std::string row = std::string(" ") + extensions + " ";
  return !extension.empty() && row.find(" " + extension + " ") != std::string::npos;
}

}  // namespace

std::vector<ESplitterType> CFilePlaybackAdministrator::GetBestFitOrder(const char* extension) {
  // A null extension is treated like an empty one, which matches no row and gets kOtherOrder.
  std::string lower = extension ? extension : "";
  // The step through unsigned char is needed because tolower is undefined for negative values,
  // which a plain char above 127 can have. "MPG" becomes "mpg" and so finds the row led by
  // kSplitterMpeg1.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const SBestFit& row : kBestFit)
    if (InRow(row.extensions, lower)) return row.order;
  return kOtherOrder;
}

CString CFilePlaybackAdministrator::GetFileExtension() const {
  const char* path = mFilePath;
  const char* dot = std::strrchr(path, '.');
  const char* slash = std::strrchr(path, '/');
  // A dot before the last slash belongs to a directory name: "disc.1/movie" has no extension,
  // while "disc.1/movie.avi" gives "avi".
  if (!dot || (slash && dot < slash)) return CString();
  return CString(dot + 1);
}

CFileInputFilters* CFilePlaybackAdministrator::GetFileInput() const {
  // Only CreateFileInput gives this administrator an input set.
  return static_cast<CFileInputFilters*>(GetInputFilters());
}

bool CFilePlaybackAdministrator::CreateInputFilters() {
  // Cleared first, so a failed open doesn't leave the flags of an earlier file standing.
  mHasVideo = mHasAudio = false;
  if (mFilePath.IsEmpty()) return false;
  // A fixed type gets a single try with no fallback to other containers; only kSplitterAuto starts
  // the search.
  if (!(mSplitterType != kSplitterAuto ? CreateFileInput(mSplitterType) : CreateBestFitFileInput())) return false;
  CFileInputFilters* input = GetFileInput();
  // A wrapper may exist without a real pin behind it, so GetPin has to find one before the stream
  // counts.
  const auto live = [](CFilterPin* pin) { return pin && pin->GetPin(); };
  // A stream not wanted is not used, whatever pin the splitter still offers for it.
  mHasVideo = mWantVideo && mVideoType != kVideoNone && live(input->GetVideoOutPin());
  mHasAudio = mWantAudio && mAudioType != kAudioNone && live(input->GetAudioOutPin());
  return true;
}

bool CFilePlaybackAdministrator::CreateFileInput(ESplitterType type) {
  // The set is stored before it is tested, because TestFileInputFilters fetches it through
  // GetFileInput and releases it again if it can't be created.
  SetInputFilters(UFiltersUtils::CreateFileInputFilters(GetGraph(), type));
  return TestFileInputFilters();
}

bool CFilePlaybackAdministrator::CreateFileInput(const std::vector<ESplitterType>& types) {
  for (ESplitterType type : types) {
    if (!CreateFileInput(type)) continue;
    // Remembers the type that worked, so a later CreateInputFilters goes straight to it unless
    // mSplitterType is changed again.
    mSplitterType = type;
    return true;
  }
  return false;
}

bool CFilePlaybackAdministrator::CreateBestFitFileInput() { return CreateFileInput(GetBestFitOrder(GetFileExtension())); }

bool CFilePlaybackAdministrator::TestFileInputFilters() {
  CFileInputFilters* input = GetFileInput();
  if (!input) return false;
  // Wanted streams and path must be in place before Create, since the input set copies its path to
  // the source filter when it makes that wrapper.
  input->SetWantVideo(mWantVideo);
  input->SetWantAudio(mWantAudio);
  input->SetFilePath(mFilePath);
  if (!input->Create()) {
    ReleaseInputFilters();
    return false;
  }
  // Read after a successful Create only; a failed try leaves the two members as they were.
  // CreateInputFilters compares them with the None values.
  mVideoType = input->GetVideoType();
  mAudioType = input->GetAudioType();
  return true;
}

bool CFilePlaybackAdministrator::CreateOutputFilters() {
  SetOutputFilters(std::make_unique<CPlaybackOutputFilters>(GetGraph()));
  return GetOutputFilters()->Create();
}

bool CFilePlaybackAdministrator::ConnectFilters() {
  CDirectShowInputFilters* input = GetInputFilters();
  // With either side missing there are no pins to pair up, so the base class decides the result.
  if (!input || !GetOutputFilters()) return CDirectShowAdministrator::ConnectFilters();
  // A null pin stands for a stream that is not wanted, even if the splitter offers it.
  return ConnectOutputFilters(mWantVideo ? input->GetVideoOutPin() : nullptr,
                              mWantAudio ? input->GetAudioOutPin() : nullptr);
}

double CFilePlaybackAdministrator::GetDuration() {
  double seconds = 0;
  // 0 means either no graph or a duration the graph could not give.
  if (!GetGraph() || !GetGraph()->GetDuration(seconds)) return 0;
  return seconds;
}

USHORT CFilePlaybackAdministrator::GetWidth() const { return Figure(GetFileInput(), &CDecodingInputFilters::GetWidth); }
USHORT CFilePlaybackAdministrator::GetHeight() const { return Figure(GetFileInput(), &CDecodingInputFilters::GetHeight); }
double CFilePlaybackAdministrator::GetFrameRate() const {
  return Figure(GetFileInput(), &CDecodingInputFilters::GetFrameRate);
}
double CFilePlaybackAdministrator::GetAspectRatio() const {
  return Figure(GetFileInput(), &CDecodingInputFilters::GetAspectRatio);
}
ULONG CFilePlaybackAdministrator::GetSampleRate() const {
  return Figure(GetFileInput(), &CDecodingInputFilters::GetSampleRate);
}
USHORT CFilePlaybackAdministrator::GetChannelCount() const {
  return Figure(GetFileInput(), &CDecodingInputFilters::GetChannelCount);
}
USHORT CFilePlaybackAdministrator::GetBitsPerSample() const {
  return Figure(GetFileInput(), &CDecodingInputFilters::GetBitsPerSample);
}
