#pragma once
// The layout of an AVI file: headers, the chunks of each stream in the order they are given,
// the legacy index, and past 1 GiB the OpenDML form (RIFF-AVIX parts with standard and super
// indexes; the legacy index covers the first part). Bytes go out as positioned writes, so the
// headers are filled in at the end. Not thread-safe: the mux calls it under its lock.
#include <functional>
#include <string>
#include <vector>

#include "avifile/AviStructures.h"
#include "dshow/MediaTypes.h"
#include "dshow/Types.h"

class CAviWriter {
 public:
  // Writes `size` bytes at `offset`; a failure (S_FALSE or an error) fails the writer.
  using Sink = std::function<HRESULT(LONGLONG offset, const BYTE* data, LONG size)>;

  // Parts of at most this many bytes (tests make it smaller to reach the OpenDML form quickly).
  explicit CAviWriter(Sink sink, ULONGLONG partLimit = 1ull << 30);

  // A stream of a video (VIDEOINFOHEADER or VIDEOINFOHEADER2) or audio (WAVEFORMATEX) type;
  // its number, or -1 for a type an AVI cannot hold. Only before Start.
  int AddStream(const AM_MEDIA_TYPE& type);
  // Whether AddStream would take the type.
  static bool CanHold(const AM_MEDIA_TYPE& type);
  // Writes the headers, with room for the OpenDML records.
  HRESULT Start();
  // One chunk of a stream: a video frame (empty: a dropped frame), or audio bytes.
  HRESULT WriteChunk(int stream, const BYTE* data, LONG size, bool keyFrame);
  // The indexes, the sizes and the headers' counts.
  HRESULT Finish();
  // The length of one frame of a video stream (the type's, or 25 per second when it has none).
  REFERENCE_TIME FrameTime(int stream) const { return mStreams[static_cast<size_t>(stream)].frameTime; }
  // Media time that `chunks` chunks of the stream holding `bytes` bytes cover (video: frames).
  REFERENCE_TIME TimeOf(int stream, ULONGLONG chunks, ULONGLONG bytes) const;
  // Media time that the stream's chunks so far cover.
  REFERENCE_TIME StreamTime(int stream) const;
  int StreamCount() const { return static_cast<int>(mStreams.size()); }

 private:
  struct SEntry {
    ULONGLONG offset;  // of the chunk header
    DWORD size;        // of the data
    bool key;
  };
  struct SStream {
    bool video = false;
    REFERENCE_TIME frameTime = 0;  // video
    DWORD chunkId = 0;
    DWORD indexId = 0;  // 'ix##'
    std::vector<BYTE> format;  // strf
    AVISTREAMHEADER_BODY header{};
    ULONGLONG headerOffset = 0;  // of the strh body
    ULONGLONG superIndexOffset = 0;  // of the reserved room
    std::vector<SEntry> partEntries;  // of the part being written
    std::vector<AVISUPERINDEX_ENTRY> superEntries;
    ULONGLONG units = 0;      // frames, or bytes / sample size
    ULONGLONG partUnits = 0;  // in the part being written
    ULONGLONG firstPartUnits = 0;
    ULONGLONG bytes = 0;
    DWORD largest = 0;
  };

  HRESULT Put(const void* data, LONG size);
  HRESULT PutAt(ULONGLONG offset, const void* data, LONG size);
  HRESULT PutChunkHeader(DWORD id, DWORD size);
  HRESULT PutJunk(DWORD size);
  HRESULT OpenList(DWORD kind, DWORD type, ULONGLONG* sizeOffset);
  HRESULT CloseList(ULONGLONG sizeOffset);
  HRESULT WriteHeaderList();
  HRESULT WriteStreamList(SStream& stream);
  HRESULT StartPart();
  HRESULT EndPart(bool last);
  HRESULT WriteStandardIndexes();
  HRESULT WriteLegacyIndex();
  HRESULT FillHeaders();
  ULONGLONG PartIndexBytes() const;

  Sink mSink;
  const ULONGLONG mPartLimit;
  std::vector<SStream> mStreams;
  std::vector<AVIOLDINDEX_ENTRY> mLegacyIndex;  // of the first part
  ULONGLONG mPosition = 0;
  HRESULT mFailure = S_OK;
  ULONGLONG mMainHeaderOffset = 0;  // of the avih body
  ULONGLONG mOdmlOffset = 0;        // of the reserved odml room
  ULONGLONG mRiffOffset = 0;        // of the part's 'RIFF' code
  ULONGLONG mMoviSizeOffset = 0;    // of the part's movi size
  ULONGLONG mMoviOffset = 0;        // of the part's 'movi' code
  int mPart = 0;
  bool mStarted = false;
  REFERENCE_TIME mFrameTime = 0;  // of the first video stream
  LONG mWidth = 0;
  LONG mHeight = 0;
};
