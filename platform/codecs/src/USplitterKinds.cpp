#include "USplitterKinds.h"

#include "dshow/ClassIds.h"

namespace {

// The MPEG-1 splitter also reads elementary video and audio files, as the system's does, but no
// MPEG-2 program stream: the probe goes on to the MPEG-2 splitters with those.
const SSplitterKind kKinds[] = {
    {&CLSID_AviSplitter, "avi", EPinNames::kByStream, false, true, false},
    {&CLSID_DvSplitter, "dv", EPinNames::kByType, false, true, false},
    {&CLSID_Mpeg1Splitter, "mpeg,mpegvideo,mp3", EPinNames::kByType, false, false, true},
    {&CLSID_Mpeg2Splitter, "mpeg,mpegts", EPinNames::kByType, false, false, false},
    {&CLSID_Mpeg2Demultiplexer, "mpeg,mpegts", EPinNames::kByType, false, false, false},
    {&CLSID_WavParser, "wav", EPinNames::kByType, false, false, false},
    {&CLSID_OggSplitter, "ogg", EPinNames::kByType, false, false, false},
    {&CLSID_Ac3Splitter, "ac3", EPinNames::kByType, false, false, false},
    {&CLSID_WMAsfReader, "asf", EPinNames::kByType, true, false, false},
    {&CLSID_WMSourceFilter, "asf", EPinNames::kByType, true, false, false},
};

}  // namespace

const SSplitterKind* USplitterKinds::Find(REFCLSID clsid) {
  for (const SSplitterKind& kind : kKinds)
    if (*kind.clsid == clsid) return &kind;
  return nullptr;
}
