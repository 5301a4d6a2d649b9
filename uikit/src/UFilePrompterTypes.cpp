/*
 * Chooses the file type filters for open and save prompts from two constant tables. For opening,
 * media and list are turned into one bit, and the filters carrying that bit are returned in table
 * order. For saving, a pair of media and container selects at most one filter. The Fill functions
 * pass the result to a prompter and do nothing when it is null.
 */
#include "uikit/UFilePrompterTypes.h"

#include "uikit/CFilePrompter.h"

namespace {

// The lists a filter belongs to.
enum : unsigned {
  // Each value is a separate bit, so that one filter can belong to several lists.
  kVideoList = 1,       // list 1
  kMediaVideoList = 2,  // list 2, media 1
  kMediaAudioList = 4,  // list 2, media 2
  kMediaBothList = 8,   // list 2, any other media
};

struct SOpenFilter {
  SFileFilter filter;
  unsigned lists;
};

// The usual memberships. Audio is absent from list 1, and a few entries spell out their own set:
// GIF and FLC/FLI stay out of the mixed list, and VOB stays out of list 1.
constexpr unsigned kVideo = kVideoList | kMediaVideoList | kMediaBothList;
constexpr unsigned kAudio = kMediaAudioList | kMediaBothList;

// In the order the prompts show them.
constexpr SOpenFilter kOpenFilters[] = {
    {{"*.3gp;*.3g2", "3GPP/3GPP2 - Mobile Phone Video (*.3gp;*.3g2)"}, kVideo},
    {{"*.ac3", "AC3 - Dolby Digital (*.ac3)"}, kAudio},
    {{"*.aif;*.aifc;*.aiff", "AIFF/AIFC - MacOS AIFF (*.aif;*.aifc;*.aiff)"}, kAudio},
    {{"*.asf", "ASF - Advanced Streaming Format (*.asf)"}, kVideo},
    {{"*.au", "AU - Sun Microsystems and NeXT Audio (*.au)"}, kAudio},
    {{"*.avi", "AVI - Audio Visual Interleave (*.avi)"}, kVideo},
    {{"*.dat", "DAT - VCD Media File (*.dat)"}, kVideo},
    {{"*.divx", "DIVX - DivX Video (*.divx)"}, kVideo},
    {{"*.dv", "DV - Digital Video (*.dv)"}, kVideo},
    {{"*.flc;*.fli", "FLC/FLI - Autodesk Animator Flic Files (*.flc;*.fli)"},
     kVideoList | kMediaVideoList},
    {{"*.gif", "GIF - Animated GIF (*.gif)"}, kVideoList | kMediaVideoList},
    {{"*.ivf", "IVF - Intel Video Technology (*.ivf)"}, kVideo},
    {{"*.mov;*.qt", "MOV/QT - QuickTime (*.mov;*.qt)"}, kVideo},
    {{"*.mp3", "MP3 - MPEG Layer-3 Audio(*.mp3)"}, kAudio},
    {{"*.mp4", "MP4 - MPEG-4 (*.mp4)"}, kVideo},
    {{"*.mpa", "MPA - MPEG Audio(*.mpa)"}, kAudio},
    // The pattern names every extension the description promises.
    {{"*.mpg;*.mpeg;*.mp1;*.mp2;*.mpv;*.mpe",
      "MPG - MPEG Video (*.mpg;*.mpeg;*.mp1;*.mp2;*.mpv;*.mpe;*.mpe)"},
     kVideo},
    {{"*.ogg", "OGG - OGG Vorbis (*.ogg)"}, kAudio},
    {{"*.sd2", "SD2 - Sound Designer 2 (*.sd2)"}, kAudio},
    {{"*.snd", "SND - Sound File (*.snd)"}, kAudio},
    {{"*.vob", "VOB - DVD Media File (*.vob)"}, kMediaVideoList | kMediaBothList},
    {{"*.wav", "WAV - Audio for Windows (*.wav)"}, kAudio},
    {{"*.wma", "WMA - Windows Media Audio (*.wma)"}, kAudio},
    {{"*.wmv", "WMV - Windows Media Video (*.wmv)"}, kVideo},
    {{"*.xvid", "XVID - XviD Video (*.xvid)"}, kVideo},
};

// Media and container together are the key. A container number alone is not enough: 4 means
// "*.wmv" with media 1 but "*.wma" with media 2.
struct SSaveFilter {
  LONG media;
  LONG container;
  SFileFilter filter;
};

constexpr SSaveFilter kSaveFilters[] = {
    {1, 1, {"*.avi", "Audio Visual Interleave (*.avi)"}},
    {1, 2, {"*.mpg", "MPEG Video (*.mpg)"}},
    {1, 4, {"*.wmv", "Windows Media Video (*.wmv)"}},
    {2, 1, {"*.avi", "Audio Visual Interleave (*.avi)"}},
    {2, 2, {"*.mp3", "MPEG Layer-3 Audio(*.mp3)"}},
    {2, 4, {"*.wma", "Windows Media Audio (*.wma)"}},
    {2, 5, {"*.wav", "Audio for Windows (*.wav)"}},
    {2, 1000, {"*.ogg", "OGG Vorbis (*.ogg)"}},
};

// List 1 ignores the media. A list other than 1 or 2 gives 0, which matches no filter, so the
// result is empty. In list 2, any media but 1 and 2 selects the mixed list.
unsigned ListOf(LONG media, LONG list) {
  if (list == 1) return kVideoList;
  if (list != 2) return 0;
  return media == 1 ? kMediaVideoList : media == 2 ? kMediaAudioList : kMediaBothList;
}

}  // namespace

// For media 1 and list 2 the bit is 2, which keeps "*.gif" and drops "*.mp3"; media 3 does the
// reverse.
std::vector<SFileFilter> UFilePrompterTypes::GetOpenFilters(LONG media, LONG list) {
  const unsigned chosen = ListOf(media, list);
  std::vector<SFileFilter> filters;
  for (const SOpenFilter& open : kOpenFilters)
    if (open.lists & chosen) filters.push_back(open.filter);
  return filters;
}

// The pointer leads into the constant table, so it stays valid and the caller must not free it. A
// pair without an entry, such as media 1 with container 5, gives null.
const SFileFilter* UFilePrompterTypes::GetSaveFilter(LONG media, LONG container) {
  for (const SSaveFilter& save : kSaveFilters)
    if (save.media == media && save.container == container) return &save.filter;
  return nullptr;
}

void UFilePrompterTypes::FillOpenPrompter(CFilePrompter* prompter, LONG media, LONG list) {
  if (!prompter) return;
  for (const SFileFilter& filter : GetOpenFilters(media, list)) prompter->AddFilter(filter.pattern, filter.description);
}

void UFilePrompterTypes::FillSavePrompter(CFilePrompter* prompter, LONG media, LONG container) {
  const SFileFilter* filter = GetSaveFilter(media, container);
  // Without a matching filter the prompter is left as it was; the caller is not told.
  if (prompter && filter) prompter->AddFilter(filter->pattern, filter->description);
}
