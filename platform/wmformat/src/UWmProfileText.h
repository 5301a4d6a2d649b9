#pragma once
// Profile text: the XML document a profile is saved as and loaded from.
//
// <profile version= name= description=>
//   <streamconfig majortype= streamnumber= streamname= inputname= bitrate= bufferwindow=>
//     <videomediaprops maxkeyframespacing= quality=/>            (video only)
//     <wmmediatype subtype=>
//       <videoinfoheader avgtimeperframe=><bitmapinfoheader biwidth= biheight= bibitcount= bicompression=/>
//       or <waveformatex wformattag= nchannels= nsamplespersec= navgbytespersec= nblockalign=
//                        wbitspersample= codecdata=/>
// Numbers are decimal, GUIDs in registry form, codec data in hex, the video codec as its
// four-character code. Unknown elements and attributes are skipped.
#include <optional>
#include <string>

#include "SWmProfileData.h"

class UWmProfileText {
 public:
  // The text without a terminating zero.
  static std::u16string Write(const SWmProfileData& profile);
  // Nothing when the text is not a document of the shape above, misses a value, holds a number
  // out of its range, repeats a stream number or describes a stream no encoder takes.
  static std::optional<SWmProfileData> Read(const char16_t* text);
};
