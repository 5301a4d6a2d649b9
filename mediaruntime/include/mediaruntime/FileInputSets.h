#pragma once
// The file input sets of the containers read through the file source and a splitter: one class
// per container type, each with its splitter and its candidate decoder lists.
#include "mediaruntime/CFileInputFilters.h"
#include "mediaruntime/SplitterWrappers.h"

// AVI: the video candidates follow the stream's four-character code, and a file whose one
// stream is interleaved DV gets a DV splitter behind the AVI splitter's stream pin.
class CAviFileInputFilters : public TSplitterFileInputFilters<CAviSplitter, kSplitterAvi> {
 public:
  using TSplitterFileInputFilters::TSplitterFileInputFilters;

  // The AVI splitter's pin, else (making the DV splitter when needed) the DV splitter's.
  CFilterPin* GetSplitterVideoPin() override;
  CFilterPin* GetSplitterAudioPin() override;
  void FillVideoCandidates(CVideoCandidates& list, const GUID& majorType, const GUID& subType,
                           const GUID& formatType) override;

  // Makes the "DV Splitter" behind the stream pin unless it exists; false when there is no
  // stream pin or the DV splitter cannot take it.
  bool MakeDvSplitter();
};

class CMpeg1FileInputFilters : public TSplitterFileInputFilters<CMpeg1Splitter, kSplitterMpeg1> {
  using TSplitterFileInputFilters::TSplitterFileInputFilters;
};
class CMpeg2FileInputFilters : public TSplitterFileInputFilters<CMpeg2Splitter, kSplitterMpeg2> {
  using TSplitterFileInputFilters::TSplitterFileInputFilters;
};
class CMpeg2DemuxFileInputFilters : public TSplitterFileInputFilters<CMpeg2Demuxer, kSplitterMpeg2Demux> {
  using TSplitterFileInputFilters::TSplitterFileInputFilters;
};
class CMpeg2PixelaFileInputFilters : public TSplitterFileInputFilters<CMpeg2PixelaSplitter, kSplitterPixela> {
  using TSplitterFileInputFilters::TSplitterFileInputFilters;
};
class CWavFileInputFilters : public TSplitterFileInputFilters<CWavParser, kSplitterWav> {
  using TSplitterFileInputFilters::TSplitterFileInputFilters;
};
class COggFileInputFilters : public TSplitterFileInputFilters<COggVorbisSplitter, kSplitterOgg> {
  using TSplitterFileInputFilters::TSplitterFileInputFilters;
};
class CAc3FileInputFilters : public TSplitterFileInputFilters<CAc3Splitter, kSplitterAc3> {
  using TSplitterFileInputFilters::TSplitterFileInputFilters;
};
