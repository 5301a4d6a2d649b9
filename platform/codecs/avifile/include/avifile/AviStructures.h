#pragma once
// The records of an AVI file (RIFF, with the OpenDML extension) in their little-endian layout.
#include <cstddef>

#include "win32/Types.h"

constexpr DWORD AVIF_HASINDEX = 0x00000010;
constexpr DWORD AVIF_ISINTERLEAVED = 0x00000100;
constexpr DWORD AVIF_TRUSTCKTYPE = 0x00000800;
constexpr DWORD AVIIF_KEYFRAME = 0x00000010;
constexpr BYTE AVI_INDEX_OF_INDEXES = 0x00;
constexpr BYTE AVI_INDEX_OF_CHUNKS = 0x01;
// A standard index entry's size with this bit set is a frame that is not a key frame.
constexpr DWORD AVISTDINDEX_DELTAFRAME = 0x80000000u;

struct AVIMAINHEADER_BODY {
  DWORD dwMicroSecPerFrame;
  DWORD dwMaxBytesPerSec;
  DWORD dwPaddingGranularity;
  DWORD dwFlags;
  DWORD dwTotalFrames;  // of the first RIFF part
  DWORD dwInitialFrames;
  DWORD dwStreams;
  DWORD dwSuggestedBufferSize;
  DWORD dwWidth;
  DWORD dwHeight;
  DWORD dwReserved[4];
};
static_assert(sizeof(AVIMAINHEADER_BODY) == 56);

struct AVISTREAMHEADER_BODY {
  DWORD fccType;
  DWORD fccHandler;
  DWORD dwFlags;
  WORD wPriority;
  WORD wLanguage;
  DWORD dwInitialFrames;
  DWORD dwScale;
  DWORD dwRate;  // dwRate / dwScale: units per second
  DWORD dwStart;
  DWORD dwLength;  // in units, over all parts
  DWORD dwSuggestedBufferSize;
  DWORD dwQuality;
  DWORD dwSampleSize;  // 0: one chunk a unit
  SHORT rcFrame[4];
};
static_assert(sizeof(AVISTREAMHEADER_BODY) == 56);

struct AVIOLDINDEX_ENTRY {
  DWORD dwChunkId;
  DWORD dwFlags;
  DWORD dwOffset;  // of the chunk header, from the 'movi' code
  DWORD dwSize;
};
static_assert(sizeof(AVIOLDINDEX_ENTRY) == 16);

#pragma pack(push, 4)
struct AVISUPERINDEX_HEADER {
  WORD wLongsPerEntry;  // 4
  BYTE bIndexSubType;
  BYTE bIndexType;  // AVI_INDEX_OF_INDEXES
  DWORD nEntriesInUse;
  DWORD dwChunkId;
  DWORD dwReserved[3];
};
struct AVISUPERINDEX_ENTRY {
  ULONGLONG qwOffset;  // of a standard index chunk
  DWORD dwSize;        // with its header
  DWORD dwDuration;    // units of the stream it covers
};
struct AVISTDINDEX_HEADER {
  WORD wLongsPerEntry;  // 2
  BYTE bIndexSubType;
  BYTE bIndexType;  // AVI_INDEX_OF_CHUNKS
  DWORD nEntriesInUse;
  DWORD dwChunkId;
  ULONGLONG qwBaseOffset;
  DWORD dwReserved;
};
struct AVISTDINDEX_ENTRY {
  DWORD dwOffset;  // of the chunk's data, from qwBaseOffset
  DWORD dwSize;
};
#pragma pack(pop)
static_assert(sizeof(AVISUPERINDEX_HEADER) == 24 && sizeof(AVISUPERINDEX_ENTRY) == 16);
static_assert(sizeof(AVISTDINDEX_HEADER) == 24 && sizeof(AVISTDINDEX_ENTRY) == 8);
