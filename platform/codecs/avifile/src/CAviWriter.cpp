/*
 * Lays out an AVI file through a sink that takes positioned writes. AddStream prepares each
 * stream's header and format, Start writes them with room to spare and opens the first movi list,
 * WriteChunk appends data and notes index entries, and Finish writes the indexes and goes back to
 * fill in the headers. mPosition is the append point; PutAt patches earlier bytes without moving
 * it. The first failure stays in mFailure and stops later writes, so the private steps ignore each
 * other's results and the last one reports it.
 */
#include "avifile/CAviWriter.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "dshow/Formats.h"
#include "win32/FourCC.h"

namespace {

// One super index entry is needed for each part a stream has chunks in, so this also caps the
// number of parts, which WriteChunk enforces.
constexpr DWORD kSuperIndexEntries = 256;
// 24 + 256 * 16 = 4120 bytes, reserved in each stream's header list.
constexpr DWORD kSuperIndexBytes = sizeof(AVISUPERINDEX_HEADER) + kSuperIndexEntries * sizeof(AVISUPERINDEX_ENTRY);
constexpr DWORD kDmlhBytes = 248;
// 'LIST' size 'odml' 'dmlh' size body
constexpr DWORD kOdmlBytes = 4 + 4 + 4 + 8 + kDmlhBytes;
// 400000 units of 100 ns, or 40 ms.
constexpr REFERENCE_TIME kDefaultFrameTime = kUnitsPerSecond / 25;
constexpr BYTE kPad[1] = {0};

// Stream 3 with 'w' and 'b' gives "03wb". There is room for two digits, so numbers must stay below
// 100.
DWORD StreamCode(int number, char a, char b) {
  return MAKEFOURCC(static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10), a, b);
}

// The bitmap header of a video type and the bytes after it (codec data), or null.
const BITMAPINFOHEADER* BitmapOf(const AM_MEDIA_TYPE& type, REFERENCE_TIME* frameTime, ULONG* length) {
  // The size is checked before the cast. The length runs from bmiHeader to the end of the format
  // block, so a palette or codec data behind the header is included.
  if (type.formattype == FORMAT_VideoInfo && type.cbFormat >= sizeof(VIDEOINFOHEADER)) {
    const auto* info = reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat);
    *frameTime = info->AvgTimePerFrame;
    *length = type.cbFormat - offsetof(VIDEOINFOHEADER, bmiHeader);
    return &info->bmiHeader;
  }
  if (type.formattype == FORMAT_VideoInfo2 && type.cbFormat >= sizeof(VIDEOINFOHEADER2)) {
    const auto* info = reinterpret_cast<const VIDEOINFOHEADER2*>(type.pbFormat);
    *frameTime = info->AvgTimePerFrame;
    *length = type.cbFormat - offsetof(VIDEOINFOHEADER2, bmiHeader);
    return &info->bmiHeader;
  }
  return nullptr;
}

constexpr WORD kMpegAudio = 0x0050, kMpegLayer3 = 0x0055, kAc3 = 0x2000;

// Samples in each frame of an audio codec whose frames are all alike; 0 for the others.
DWORD SamplesPerFrame(const WAVEFORMATEX& wave) {
  switch (wave.wFormatTag) {
    // Below 32 kHz layer 3 is MPEG-2 or 2.5, whose frames hold half the samples.
    case kMpegLayer3: return wave.nSamplesPerSec < 32000 ? 576 : 1152;
    case kMpegAudio: return 1152;
    case kAc3: return 1536;
    default: return 0;
  }
}

// The block of a frame-counted stream. Readers over FFmpeg count a chunk of such a stream as
// ceil(bytes / nBlockAlign) frames, others read nBlockAlign as the frame's samples (what the
// common writers put there): so the samples of a frame, raised to the largest frame the codec
// can give at the stream's rate (its top bitrate, and room for a padding slot).
WORD FrameBlock(const WAVEFORMATEX& wave, DWORD samples) {
  // The top bitrates: AC3 640 Kbps; MPEG-1 layer 3 320, layer 2 384; MPEG-2 and 2.5 sound 160.
  ULONGLONG top = 160000;
  if (wave.wFormatTag == kAc3)
    top = 640000;
  else if (wave.nSamplesPerSec >= 32000)
    top = wave.wFormatTag == kMpegLayer3 ? 320000 : 384000;
  // AC3 at 48000 Hz: 80000 * 1536 / 48000 + 4 = 2564, more than its 1536 samples, so 2564 is used.
  // Layer 3 at 44100 Hz: 1044 + 4 = 1048, so its 1152 samples win.
  const ULONGLONG largest = top / 8 * samples / std::max<DWORD>(wave.nSamplesPerSec, 1) + 4;
  return static_cast<WORD>(std::min<ULONGLONG>(std::max<ULONGLONG>(samples, largest), 0xFFFF));
}

// Reduces the fraction to lowest terms: a frame time of 400000 against 10000000 units per second
// becomes scale 1, rate 25. The rate passed in is not zero, so neither is the divisor.
void SetRate(AVISTREAMHEADER_BODY& header, ULONGLONG scale, ULONGLONG rate) {
  const ULONGLONG divisor = std::gcd(scale, rate);
  header.dwScale = static_cast<DWORD>(scale / divisor);
  header.dwRate = static_cast<DWORD>(rate / divisor);
}

}  // namespace

CAviWriter::CAviWriter(Sink sink, ULONGLONG partLimit) : mSink(std::move(sink)), mPartLimit(partLimit) {}

int CAviWriter::AddStream(const AM_MEDIA_TYPE& type) {
  // Once started, the header list is already written and can take no further stream. A refused
  // type leaves the writer unchanged, as the stream is built in a local and added at the end.
  if (mStarted || mStreams.size() >= 99 || !type.pbFormat) return -1;
  SStream stream;
  const int number = static_cast<int>(mStreams.size());
  stream.header.dwQuality = 0xFFFFFFFFu;
  REFERENCE_TIME frameTime = 0;
  ULONG length = 0;
  if (type.majortype == MEDIATYPE_Video) {
    const BITMAPINFOHEADER* bitmap = BitmapOf(type, &frameTime, &length);
    // A negative height marks a top-down bitmap and is accepted; the frame rectangle and the main
    // header get its absolute value.
    if (!bitmap || bitmap->biWidth <= 0 || bitmap->biHeight == 0) return -1;
    if (frameTime <= 0) frameTime = kDefaultFrameTime;
    stream.video = true;
    stream.frameTime = frameTime;
    stream.format.assign(reinterpret_cast<const BYTE*>(bitmap), reinterpret_cast<const BYTE*>(bitmap) + length);
    // The copied header's size is made to span the whole block, including the bytes that follow
    // the header.
    reinterpret_cast<BITMAPINFOHEADER*>(stream.format.data())->biSize = static_cast<DWORD>(length);
    const bool raw = bitmap->biCompression == BI_RGB || bitmap->biCompression == BI_BITFIELDS;
    // Uncompressed frames get a "db" chunk code, compressed ones "dc".
    stream.chunkId = StreamCode(number, 'd', raw ? 'b' : 'c');
    stream.header.fccType = FourCC("vids");
    stream.header.fccHandler = bitmap->biCompression;
    SetRate(stream.header, static_cast<ULONGLONG>(frameTime), kUnitsPerSecond);
    stream.header.rcFrame[2] = static_cast<SHORT>(std::min<LONG>(bitmap->biWidth, 0x7FFF));
    stream.header.rcFrame[3] = static_cast<SHORT>(std::min<LONG>(std::labs(bitmap->biHeight), 0x7FFF));
    // frameTime is positive by now, so a non-zero mFrameTime means an earlier video stream has
    // already supplied the main header's values.
    if (!mFrameTime) {
      mFrameTime = frameTime;
      mWidth = bitmap->biWidth;
      mHeight = std::labs(bitmap->biHeight);
    }
  } else if (type.majortype == MEDIATYPE_Audio && type.formattype == FORMAT_WaveFormatEx &&
             type.cbFormat >= sizeof(WAVEFORMATEX)) {
    const auto* wave = reinterpret_cast<const WAVEFORMATEX*>(type.pbFormat);
    // Vorbis has no registered tag in AVI: a file with the stand-in plays almost nowhere.
    if (wave->nAvgBytesPerSec == 0 || wave->wFormatTag == WAVE_FORMAT_VORBIS ||
        sizeof(WAVEFORMATEX) + wave->cbSize > type.cbFormat)
      return -1;
    // Copies the structure and the cbSize bytes it declares; anything after them in the format
    // block is dropped.
    stream.format.assign(type.pbFormat, type.pbFormat + sizeof(WAVEFORMATEX) + wave->cbSize);
    stream.chunkId = StreamCode(number, 'w', 'b');
    stream.header.fccType = FourCC("auds");
    if (const DWORD frame = SamplesPerFrame(*wave)) {
      // One chunk a codec frame, counted in frames: readers get the exact duration.
      stream.header.dwScale = frame;
      // dwSampleSize stays 0, which makes WriteChunk and TimeOf count chunks, not bytes. At 48000
      // Hz a layer 3 chunk of 1152 samples lasts 24 ms. The caller must therefore pass one codec
      // frame per chunk.
      stream.header.dwRate = wave->nSamplesPerSec;
      reinterpret_cast<WAVEFORMATEX*>(stream.format.data())->nBlockAlign = FrameBlock(*wave, frame);
    } else {
      // At least 1, because WriteChunk divides by it and a sample size of 0 would mean counting
      // chunks. For 16-bit stereo PCM at 44100 Hz, scale 4 and rate 176400 give 44100 units per
      // second.
      const DWORD block = std::max<DWORD>(wave->nBlockAlign, 1);
      stream.header.dwScale = block;
      stream.header.dwRate = wave->nAvgBytesPerSec;
      stream.header.dwSampleSize = block;
    }
  } else {
    return -1;
  }
  // The digits come last here: stream 3 has the index code "ix03".
  stream.indexId = MAKEFOURCC('i', 'x', static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10));
  mStreams.push_back(std::move(stream));
  return number;
}

// Tries the type on a throwaway writer, so both methods share one set of rules. Its first stream
// is number 0, hence the comparison.
bool CAviWriter::CanHold(const AM_MEDIA_TYPE& type) {
  CAviWriter probe([](LONGLONG, const BYTE*, LONG) { return S_OK; });
  return probe.AddStream(type) == 0;
}

REFERENCE_TIME CAviWriter::TimeOf(int stream, ULONGLONG chunks, ULONGLONG bytes) const {
  const SStream& s = mStreams[static_cast<size_t>(stream)];
  // With a sample size dwRate is in bytes per second, so bytes are counted with scale 1: 176400
  // bytes at rate 176400 make one second. Otherwise each chunk lasts dwScale / dwRate seconds.
  // Multiplying before dividing keeps the fraction.
  const ULONGLONG scale = s.header.dwSampleSize ? 1 : s.header.dwScale;
  const ULONGLONG counted = s.header.dwSampleSize ? bytes : chunks;
  return static_cast<REFERENCE_TIME>(counted * scale * kUnitsPerSecond / std::max<DWORD>(s.header.dwRate, 1));
}

REFERENCE_TIME CAviWriter::StreamTime(int stream) const {
  const SStream& s = mStreams[static_cast<size_t>(stream)];
  // Units can stand for chunks here: they are equal when the sample size is 0, and TimeOf uses the
  // bytes otherwise.
  return TimeOf(stream, s.units, s.bytes);
}

HRESULT CAviWriter::PutAt(ULONGLONG offset, const void* data, LONG size) {
  if (mFailure != S_OK) return mFailure;
  const HRESULT hr = mSink(static_cast<LONGLONG>(offset), static_cast<const BYTE*>(data), size);
  // S_FALSE is a success code, so it is stored as E_FAIL for callers that test with FAILED.
  if (hr != S_OK) mFailure = FAILED(hr) ? hr : E_FAIL;
  return mFailure;
}

HRESULT CAviWriter::Put(const void* data, LONG size) {
  const HRESULT hr = PutAt(mPosition, data, size);
  mPosition += static_cast<ULONGLONG>(size);
  return hr;
}

HRESULT CAviWriter::PutChunkHeader(DWORD id, DWORD size) {
  const DWORD header[2] = {id, size};
  return Put(header, sizeof header);
}

// The size leaves out the 8-byte chunk header, so the room taken is size + 8. Readers skip JUNK,
// so room that is not used later can stay as it is.
HRESULT CAviWriter::PutJunk(DWORD size) {
  PutChunkHeader(FourCC("JUNK"), size);
  const std::vector<BYTE> zeros(size);
  return Put(zeros.data(), static_cast<LONG>(size));
}

HRESULT CAviWriter::OpenList(DWORD kind, DWORD type, ULONGLONG* sizeOffset) {
  *sizeOffset = mPosition + 4;
  // The size is 0 until CloseList patches it at the offset handed back.
  const DWORD header[3] = {kind, 0, type};
  return Put(header, sizeof header);
}

HRESULT CAviWriter::CloseList(ULONGLONG sizeOffset) {
  // A list's size counts what follows the size field, the type code included. With the size at
  // offset 4 and the end at 112, it is 104.
  const DWORD size = static_cast<DWORD>(mPosition - sizeOffset - 4);
  return PutAt(sizeOffset, &size, sizeof size);
}

HRESULT CAviWriter::WriteStreamList(SStream& stream) {
  ULONGLONG list = 0;
  OpenList(FourCC("LIST"), FourCC("strl"), &list);
  PutChunkHeader(FourCC("strh"), sizeof(AVISTREAMHEADER_BODY));
  // Remembered because the length and buffer size in this header are known only at the end;
  // FillHeaders writes it again.
  stream.headerOffset = mPosition;
  Put(&stream.header, sizeof stream.header);
  PutChunkHeader(FourCC("strf"), static_cast<DWORD>(stream.format.size()));
  Put(stream.format.data(), static_cast<LONG>(stream.format.size()));
  // RIFF chunks start on even offsets; the pad byte is not part of the chunk's size.
  if (stream.format.size() % 2) Put(kPad, 1);
  // Room for the super index, which only a file of several parts needs.
  stream.superIndexOffset = mPosition;
  PutJunk(kSuperIndexBytes);
  return CloseList(list);
}

HRESULT CAviWriter::WriteHeaderList() {
  ULONGLONG list = 0;
  OpenList(FourCC("LIST"), FourCC("hdrl"), &list);
  PutChunkHeader(FourCC("avih"), sizeof(AVIMAINHEADER_BODY));
  mMainHeaderOffset = mPosition;
  const AVIMAINHEADER_BODY empty{};
  Put(&empty, sizeof empty);
  for (SStream& stream : mStreams) WriteStreamList(stream);
  mOdmlOffset = mPosition;
  // With the JUNK header's 8 bytes this takes exactly kOdmlBytes, so the odml list can replace it
  // whole.
  PutJunk(kOdmlBytes - 8);
  return CloseList(list);
}

HRESULT CAviWriter::Start() {
  if (mStarted || mStreams.empty()) return E_UNEXPECTED;
  mStarted = true;
  mRiffOffset = mPosition;
  ULONGLONG riffSize = 0;
  OpenList(FourCC("RIFF"), FourCC("AVI "), &riffSize);
  WriteHeaderList();
  OpenList(FourCC("LIST"), FourCC("movi"), &mMoviSizeOffset);
  // The type code directly follows the 4-byte size; index offsets are measured from it.
  mMoviOffset = mMoviSizeOffset + 4;
  return mFailure;
}

// An upper estimate of the index bytes if the part ended after one more chunk. The extra entry
// stands for that chunk, and standard indexes are counted even though a file of one part omits
// them. One stream with no chunks yet gives 40 bytes, plus 24 for the legacy index.
ULONGLONG CAviWriter::PartIndexBytes() const {
  ULONGLONG bytes = 0;
  for (const SStream& stream : mStreams)
    bytes += 8 + sizeof(AVISTDINDEX_HEADER) + (stream.partEntries.size() + 1) * sizeof(AVISTDINDEX_ENTRY);
  if (mPart == 0) bytes += 8 + (mLegacyIndex.size() + 1) * sizeof(AVIOLDINDEX_ENTRY);
  return bytes;
}

HRESULT CAviWriter::WriteChunk(int number, const BYTE* data, LONG size, bool keyFrame) {
  if (!mStarted || number < 0 || number >= StreamCount() || size < 0) return E_INVALIDARG;
  if (mFailure != S_OK) return mFailure;
  // Header, data and pad: 5 bytes of data take 14.
  const ULONGLONG chunkBytes = 8 + static_cast<ULONGLONG>(size) + (size % 2);
  const bool partHasData = std::any_of(mStreams.begin(), mStreams.end(),
                                       [](const SStream& s) { return !s.partEntries.empty(); });
  // A part without data takes the chunk whatever its size; otherwise a chunk larger than the limit
  // would leave an empty part behind it.
  if (partHasData && mPosition - mRiffOffset + chunkBytes + PartIndexBytes() > mPartLimit) {
    if (mPart + 1 >= static_cast<int>(kSuperIndexEntries)) return mFailure = E_FAIL;
    EndPart(false);
    StartPart();
  }
  SStream& stream = mStreams[static_cast<size_t>(number)];
  // Taken after any change of part, which moves both the position and the movi offset.
  const ULONGLONG offset = mPosition;
  PutChunkHeader(stream.chunkId, static_cast<DWORD>(size));
  if (size) Put(data, size);
  if (size % 2) Put(kPad, 1);
  // An empty chunk is indexed too and counts as one unit in a video stream, so a dropped frame
  // keeps its place in time.
  stream.partEntries.push_back({offset, static_cast<DWORD>(size), keyFrame});
  if (mPart == 0)
    mLegacyIndex.push_back({stream.chunkId, keyFrame ? AVIIF_KEYFRAME : 0, static_cast<DWORD>(offset - mMoviOffset),
                            static_cast<DWORD>(size)});
  const ULONGLONG units =
      stream.header.dwSampleSize ? static_cast<ULONGLONG>(size) / stream.header.dwSampleSize : 1;
  // Bytes short of a whole block are lost to the unit count, but stream.bytes keeps them, and
  // StreamTime uses that for such streams.
  stream.units += units;
  stream.partUnits += units;
  stream.bytes += static_cast<ULONGLONG>(size);
  stream.largest = std::max(stream.largest, static_cast<DWORD>(size));
  return mFailure;
}

HRESULT CAviWriter::WriteStandardIndexes() {
  for (SStream& stream : mStreams) {
    // A stream silent in this part gets no index, so it can have fewer super index entries than
    // the file has parts.
    if (stream.partEntries.empty()) continue;
    const ULONGLONG offset = mPosition;
    const auto count = static_cast<DWORD>(stream.partEntries.size());
    const DWORD bytes = sizeof(AVISTDINDEX_HEADER) + count * sizeof(AVISTDINDEX_ENTRY);
    PutChunkHeader(stream.indexId, bytes);
    const AVISTDINDEX_HEADER header{2, 0, AVI_INDEX_OF_CHUNKS, count, stream.chunkId, mMoviOffset, 0};
    Put(&header, sizeof header);
    std::vector<AVISTDINDEX_ENTRY> entries;
    entries.reserve(count);
    // Unlike the legacy index, these offsets point at the data, past the 8-byte chunk header: a
    // part's first chunk has offset 12 here and 4 there.
    for (const SEntry& entry : stream.partEntries)
      entries.push_back({static_cast<DWORD>(entry.offset + 8 - mMoviOffset),
                         entry.size | (entry.key ? 0 : AVISTDINDEX_DELTAFRAME)});
    Put(entries.data(), static_cast<LONG>(entries.size() * sizeof(AVISTDINDEX_ENTRY)));
    // The size includes the index chunk's own header. partUnits must still hold this part's count,
    // so this runs before StartPart clears it.
    stream.superEntries.push_back({offset, 8 + bytes, static_cast<DWORD>(stream.partUnits)});
  }
  return mFailure;
}

HRESULT CAviWriter::WriteLegacyIndex() {
  const auto bytes = static_cast<DWORD>(mLegacyIndex.size() * sizeof(AVIOLDINDEX_ENTRY));
  PutChunkHeader(FourCC("idx1"), bytes);
  return Put(mLegacyIndex.data(), static_cast<LONG>(bytes));
}

HRESULT CAviWriter::EndPart(bool last) {
  // A file of one part stays a plain AVI: standard indexes only once there is a second.
  if (mPart > 0 || !last) WriteStandardIndexes();
  // The order matters: standard indexes lie inside the movi list, so it closes after them, while
  // the legacy index comes behind movi but still inside the RIFF part.
  CloseList(mMoviSizeOffset);
  if (mPart == 0) {
    WriteLegacyIndex();
    // The main header's frame count covers the first part alone, so its units are saved before
    // they are reset.
    for (SStream& stream : mStreams) stream.firstPartUnits = stream.partUnits;
  }
  return CloseList(mRiffOffset + 4);
}

HRESULT CAviWriter::StartPart() {
  ++mPart;
  mRiffOffset = mPosition;
  ULONGLONG riffSize = 0;
  OpenList(FourCC("RIFF"), FourCC("AVIX"), &riffSize);
  OpenList(FourCC("LIST"), FourCC("movi"), &mMoviSizeOffset);
  mMoviOffset = mMoviSizeOffset + 4;
  // Per-part state starts over; total units, bytes and the super index entries carry on across
  // parts.
  for (SStream& stream : mStreams) {
    stream.partEntries.clear();
    stream.partUnits = 0;
  }
  return mFailure;
}

HRESULT CAviWriter::FillHeaders() {
  const auto firstVideo = std::find_if(mStreams.begin(), mStreams.end(), [](const SStream& s) { return s.video; });
  AVIMAINHEADER_BODY main{};
  // From 100 ns units to microseconds: 400000 becomes 40000. It is 0 in a file without video.
  main.dwMicroSecPerFrame = static_cast<DWORD>(mFrameTime / 10);
  main.dwFlags = AVIF_HASINDEX | AVIF_ISINTERLEAVED | AVIF_TRUSTCKTYPE;
  main.dwTotalFrames = firstVideo != mStreams.end() ? static_cast<DWORD>(firstVideo->firstPartUnits) : 0;
  main.dwStreams = static_cast<DWORD>(mStreams.size());
  main.dwWidth = static_cast<DWORD>(mWidth);
  main.dwHeight = static_cast<DWORD>(mHeight);
  for (SStream& stream : mStreams) {
    main.dwSuggestedBufferSize = std::max(main.dwSuggestedBufferSize, stream.largest + 8);
    // The sum of the streams' average rates. The divisor is at least 1, so a stream without
    // chunks, whose time is 0, adds nothing.
    main.dwMaxBytesPerSec += static_cast<DWORD>(stream.bytes * kUnitsPerSecond /
                                                std::max<REFERENCE_TIME>(StreamTime(static_cast<int>(&stream - mStreams.data())), 1));
    stream.header.dwLength = static_cast<DWORD>(stream.units);
    stream.header.dwSuggestedBufferSize = stream.largest + 8;
    PutAt(stream.headerOffset, &stream.header, sizeof stream.header);
  }
  PutAt(mMainHeaderOffset, &main, sizeof main);
  // A file of one part keeps its JUNK chunks where the OpenDML records would go.
  if (mPart == 0) return mFailure;
  // OpenDML: the super indexes and the total frame count take the places kept for them.
  for (const SStream& stream : mStreams) {
    // The same 8 + 4120 bytes as the JUNK chunk it replaces; entries not in use stay zero.
    std::vector<BYTE> chunk(8 + kSuperIndexBytes);
    const DWORD head[2] = {FourCC("indx"), kSuperIndexBytes};
    const AVISUPERINDEX_HEADER header{4, 0, AVI_INDEX_OF_INDEXES, static_cast<DWORD>(stream.superEntries.size()),
                                      stream.chunkId, {}};
    std::memcpy(chunk.data(), head, sizeof head);
    std::memcpy(chunk.data() + 8, &header, sizeof header);
    // A stream without a chunk in any part has no entries (and no array to copy from).
    if (!stream.superEntries.empty())
      std::memcpy(chunk.data() + 8 + sizeof header, stream.superEntries.data(),
                  stream.superEntries.size() * sizeof(AVISUPERINDEX_ENTRY));
    PutAt(stream.superIndexOffset, chunk.data(), static_cast<LONG>(chunk.size()));
  }
  std::vector<BYTE> odml(kOdmlBytes);
  const DWORD head[5] = {FourCC("LIST"), kOdmlBytes - 8, FourCC("odml"), FourCC("dmlh"), kDmlhBytes};
  // Frames over all parts, where the main header has those of the first.
  const DWORD totalFrames = firstVideo != mStreams.end() ? static_cast<DWORD>(firstVideo->units) : 0;
  std::memcpy(odml.data(), head, sizeof head);
  std::memcpy(odml.data() + sizeof head, &totalFrames, sizeof totalFrames);
  return PutAt(mOdmlOffset, odml.data(), static_cast<LONG>(odml.size()));
}

HRESULT CAviWriter::Finish() {
  if (!mStarted) return E_UNEXPECTED;
  // Must come before FillHeaders, which needs the first part's units and the last super index
  // entries that this step records.
  EndPart(true);
  FillHeaders();
  // Further chunks, or a second Finish, are now refused.
  mStarted = false;
  return mFailure;
}
