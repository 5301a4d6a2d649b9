// The file source that AddSourceFilter makes, over real files written by the ffmpeg command: the
// probed stream type, loading errors, and the reads of IAsyncReader, pushed through a pull pin
// and asked for directly.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "comtestsupport/GuidPrinter.h"
#include "dshow/AsyncReader.h"
#include "dshow/ClassIds.h"
#include "dshowtests/ModuleGraphTest.h"
#include "lxtestfilters/TestFilters.h"
#include "win32/CodePage.h"
#include "win32/Error.h"

namespace {

// The test's own copy of the reader's alignment; it has to equal CFileReader::kAlignment, or the
// ranges built from it would be refused.
constexpr LONG kAlignment = 512;

// Gives each test a graph with the file source and test filters registered, plus a folder for its
// media. Make produces a file, AddSource loads it through the graph into mSource, and
// ConnectPullSink goes on to fill mSink and mPulled, which Pulled needs. Reader asks the source's
// output pin for IAsyncReader, so it needs a loaded source.
class FileSourceTest : public ModuleGraphTest {
 protected:
  void SetUp() override { Register({LX_FILE_SOURCE, LX_TEST_FILTERS}); }

  std::string Log() const { return mEnvironment.Config().File("tools.log"); }
  // Writes `name` in the media folder with the ffmpeg command: testsrc2 video and a sine tone,
  // one second, with the given output options.
  std::string Make(const std::string& name, std::vector<std::string> options) const {
    // Input 0 is the picture and input 1 the tone, which is why callers that want sound alone pass
    // "-map", "1:a".
    std::vector<std::string> arguments = {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                          "testsrc2=size=160x120:rate=25:duration=1", "-f", "lavfi", "-i",
                                          "sine=frequency=440:sample_rate=44100:duration=1"};
    // ffmpeg applies options to the file named after them, so the caller's options must stand
    // between the inputs and the output path. Without "-f" the extension of the name picks the
    // container.
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back(mMedia.File(name));
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_EQ(RunProgram("ffmpeg", arguments, Log()), 0) << name;
    return mMedia.File(name);
  }
  // Opened in binary mode, since the result is compared byte for byte with what the reader
  // delivers.
  std::string Bytes(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  }

  HRESULT AddSource(const std::string& path) {
    // Lets go of the source of an earlier call, so that after a failed load an empty mSource shows
    // that nothing was returned.
    mSource = TComPtr<IBaseFilter>();
    return mGraph->AddSourceFilter(Utf8ToWide(path.c_str()).c_str(), u"File", mSource.Receive());
  }
  GUID StreamSubtype() {
    AM_MEDIA_TYPE type{};
    LPOLESTR name = nullptr;
    EXPECT_EQ(QueryAs<IFileSourceFilter>(mSource.Get(), IID_IFileSourceFilter)->GetCurFile(&name, &type), S_OK);
    CoTaskMemFree(name);
    EXPECT_EQ(type.majortype, MEDIATYPE_Stream);
    // Copied out before FreeMediaType, which clears up the structure it came from.
    const GUID subtype = type.subtype;
    FreeMediaType(type);
    return subtype;
  }
  // The source's output connected to a pull sink.
  void ConnectPullSink(const std::string& path) {
    ASSERT_EQ(AddSource(path), S_OK);
    mSink = Add(CLSID_LxTestPullSink, u"Pull");
    ASSERT_EQ(Connect(mSource.Get(), mSink.Get()), S_OK);
    mPulled = QueryAs<ILxTestPullSink>(mSink.Get(), IID_ILxTestPullSink);
    ASSERT_TRUE(mPulled);
  }
  TComPtr<IAsyncReader> Reader() {
    return QueryAs<IAsyncReader>(Pin(mSource.Get(), PINDIR_OUTPUT), IID_IAsyncReader);
  }
  // What the pull sink holds: its first position and the bytes.
  std::pair<LONGLONG, std::string> Pulled() {
    // Two calls: the first passes no buffer and only learns the size, the second fills a string of
    // that size.
    LONGLONG first = 0, size = 0;
    mPulled->GetPulled(&first, nullptr, 0, &size);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    mPulled->GetPulled(&first, reinterpret_cast<BYTE*>(bytes.data()), size, &size);
    return {first, bytes};
  }

  TempFolder mMedia;
  TComPtr<IBaseFilter> mSource;
  TComPtr<IBaseFilter> mSink;
  TComPtr<ILxTestPullSink> mPulled;
};

struct SProbeCase {
  const char* name;
  std::vector<std::string> options;
  GUID subtype;
};

// Covers the probe's subtypes with real files, except the video CD form of RIFF. The Matroska clip
// matches none of the probe's signatures and stands for the unknown containers, which load all the
// same with GUID_NULL.
TEST_F(FileSourceTest, TheStreamTypeNamesTheContainerTheFirstBytesShow) {
  const std::vector<SProbeCase> cases = {
      {"clip.avi", {"-c:v", "mjpeg", "-c:a", "pcm_s16le"}, MEDIASUBTYPE_Avi},
      {"tone.wav", {"-map", "1:a"}, MEDIASUBTYPE_WAVE},
      {"clip.mpg", {"-f", "mpeg", "-c:v", "mpeg1video", "-c:a", "mp2"}, MEDIASUBTYPE_MPEG1System},
      {"clip.vob", {"-f", "vob", "-c:v", "mpeg2video", "-c:a", "mp2"}, MEDIASUBTYPE_MPEG2_PROGRAM},
      {"clip.ts", {"-f", "mpegts", "-c:v", "mpeg2video", "-c:a", "mp2"}, MEDIASUBTYPE_MPEG2_TRANSPORT},
      {"clip.asf", {"-f", "asf", "-c:v", "wmv2", "-c:a", "wmav2"}, MEDIASUBTYPE_Asf},
      {"clip.mov", {"-f", "mov", "-c:v", "mjpeg", "-c:a", "pcm_s16le"}, MEDIASUBTYPE_QTMovie},
      {"clip.m1v", {"-map", "0:v", "-f", "mpeg1video"}, MEDIASUBTYPE_MPEG1Video},
      {"tone.mp2", {"-map", "1:a", "-f", "mp2"}, MEDIASUBTYPE_MPEG1Audio},
      {"tone.au", {"-map", "1:a", "-f", "au"}, MEDIASUBTYPE_AU},
      {"tone.aiff", {"-map", "1:a", "-f", "aiff"}, MEDIASUBTYPE_AIFF},
      {"clip.mkv", {"-f", "matroska", "-c:v", "mjpeg", "-c:a", "pcm_s16le"}, GUID_NULL},
  };
  for (const SProbeCase& probe : cases) {
    ASSERT_EQ(AddSource(Make(probe.name, probe.options)), S_OK) << probe.name;
    EXPECT_EQ(StreamSubtype(), probe.subtype) << probe.name;
    // Takes the source out before the next round adds another one under the same name.
    ASSERT_EQ(mGraph->RemoveFilter(mSource.Get()), S_OK);
  }
  // The read of an empty file ends at once with S_FALSE and 0 bytes, so the probe sees an empty
  // head and finds nothing. The .avi extension shows that the name plays no part in the choice.
  mMedia.Write("empty.avi", "");
  ASSERT_EQ(AddSource(mMedia.File("empty.avi")), S_OK) << "an empty file loads; no splitter takes it";
  EXPECT_EQ(StreamSubtype(), GUID_NULL);
}

// The file is an AVI but the given type says MPEG-1 system stream, so the expected subtype can
// only come from the caller and not from the probe.
TEST_F(FileSourceTest, ATypeGivenToLoadNamesTheStream) {
  const std::string path = Make("clip.avi", {"-c:v", "mjpeg", "-an"});
  TComPtr<IFileSourceFilter> file;
  ASSERT_EQ(CoCreateInstance(CLSID_AsyncReader, nullptr, CLSCTX_INPROC_SERVER, IID_IFileSourceFilter,
                             file.ReceiveVoid()),
            S_OK);
  // The format type stays zero here; FORMAT_None in the result is set by DecideType, which takes
  // just the major type and subtype from the caller.
  AM_MEDIA_TYPE given{};
  given.majortype = MEDIATYPE_Stream;
  given.subtype = MEDIASUBTYPE_MPEG1System;
  ASSERT_EQ(file->Load(Utf8ToWide(path.c_str()).c_str(), &given), S_OK);
  AM_MEDIA_TYPE type{};
  LPOLESTR name = nullptr;
  ASSERT_EQ(file->GetCurFile(&name, &type), S_OK);
  EXPECT_EQ(WideToUtf8(name), path);
  EXPECT_EQ(type.subtype, MEDIASUBTYPE_MPEG1System);
  EXPECT_EQ(type.formattype, FORMAT_None) << "a complete type: connecting does not treat it as partial";
  CoTaskMemFree(name);
  FreeMediaType(type);
  // Refused because the pin already exists; the check comes before the file is opened.
  EXPECT_EQ(file->Load(Utf8ToWide(path.c_str()).c_str(), nullptr), E_UNEXPECTED) << "one file per source";
}

TEST_F(FileSourceTest, AFileThatCannotBeReadLeavesNoSourceBehind) {
  mMedia.Write("text.txt", "not media");
  // Three ways to fail in Open: no such name, a path that runs through a regular file as if it
  // were a folder, and a folder, which opens but is then turned down as not being a regular file.
  const std::vector<std::pair<std::string, HRESULT>> cases = {
      {mMedia.File("missing.avi"), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
      {mMedia.File("text.txt/clip.avi"), HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)},
      {mMedia.Path(), HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED)},
  };
  for (const auto& [path, failure] : cases) {
    EXPECT_EQ(AddSource(path), failure) << path;
    EXPECT_FALSE(mSource) << path;
    TComPtr<IEnumFilters> filters;
    ASSERT_EQ(mGraph->EnumFilters(filters.Receive()), S_OK);
    IBaseFilter* left = nullptr;
    ULONG fetched = 0;
    // S_FALSE with one filter asked for means the graph is empty, so left was not filled and needs
    // no release.
    EXPECT_EQ(filters->Next(1, &left, &fetched), S_FALSE) << path << ": the failed source was removed";
  }
  TComPtr<IFileSourceFilter> file;
  ASSERT_EQ(CoCreateInstance(CLSID_AsyncReader, nullptr, CLSCTX_INPROC_SERVER, IID_IFileSourceFilter,
                             file.ReceiveVoid()),
            S_OK);
  LPOLESTR name = nullptr;
  // GetCurFile clears the name before it looks for the pin, so the pointer is null on this failure
  // as well.
  EXPECT_EQ(file->GetCurFile(&name, nullptr), E_FAIL) << "nothing loaded";
  EXPECT_EQ(name, nullptr);
}

TEST_F(FileSourceTest, ThePinComesWithTheFileAndOldPinEnumeratorsSayTheSetChanged) {
  TComPtr<IBaseFilter> source;
  ASSERT_EQ(CoCreateInstance(CLSID_AsyncReader, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                             source.ReceiveVoid()),
            S_OK);
  // This enumerator is made before the load on purpose: it first sees no pins, then has to notice
  // the change that Load announces with IncrementPinVersion, and works again after Reset.
  TComPtr<IEnumPins> before;
  ASSERT_EQ(source->EnumPins(before.Receive()), S_OK);
  IPin* pin = nullptr;
  ULONG fetched = 0;
  EXPECT_EQ(before->Next(1, &pin, &fetched), S_FALSE) << "no pin without a file";
  const std::string path = Make("tone.wav", {"-map", "1:a"});
  ASSERT_EQ(QueryAs<IFileSourceFilter>(source.Get(), IID_IFileSourceFilter)->Load(Utf8ToWide(path.c_str()).c_str(), nullptr),
            S_OK);
  EXPECT_EQ(before->Next(1, &pin, &fetched), VFW_E_ENUM_OUT_OF_SYNC);
  EXPECT_EQ(fetched, 0u);
  ASSERT_EQ(before->Reset(), S_OK);
  ASSERT_EQ(before->Next(1, &pin, &fetched), S_OK);
  PIN_INFO info{};
  ASSERT_EQ(pin->QueryPinInfo(&info), S_OK);
  // QueryPinInfo hands out a counted reference to the filter, which the caller has to release.
  info.pFilter->Release();
  EXPECT_EQ(std::u16string(info.achName), u"Output");
  EXPECT_EQ(info.dir, PINDIR_OUTPUT);
  pin->Release();
}

TEST_F(FileSourceTest, APullPinReadsTheWholeFileInOrderOnEveryRun) {
  const std::string path = Make("clip.avi", {"-c:v", "mjpeg", "-c:a", "pcm_s16le"});
  const std::string bytes = Bytes(path);
  // More than 131072 bytes means at least three pieces of 64 KB, enough for the order of pieces to
  // matter.
  ASSERT_GT(bytes.size(), 2u * 64 * 1024) << "several pieces of the pull pin's buffers";
  ConnectPullSink(path);
  // The second run shows that stopping and running again starts from position 0 and not from where
  // the first run ended.
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(mControl->Run(), S_OK);
    ASSERT_EQ(NextEvent(), EC_COMPLETE) << "run " << run;
    const auto [first, pulled] = Pulled();
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(pulled == bytes) << "run " << run << ": " << pulled.size() << " of " << bytes.size() << " bytes";
    LONG pieces = 0, outOfOrder = 0;
    mPulled->GetPieces(&pieces, &outOfOrder);
    // Rounds up to whole pieces: 150000 bytes give (150000 + 65535) / 65536 = 3, the last one
    // partly filled.
    EXPECT_EQ(pieces, static_cast<LONG>((bytes.size() + 64 * 1024 - 1) / (64 * 1024)));
    EXPECT_EQ(outOfOrder, 0);
    ASSERT_EQ(mControl->Stop(), S_OK);
  }
}

TEST_F(FileSourceTest, StoppingWhileThePinPullsIsNoError) {
  // Raw pictures: megabytes, so that the stops come while the pin still pulls.
  ConnectPullSink(Make("raw.avi", {"-c:v", "rawvideo", "-pix_fmt", "bgr24", "-c:a", "pcm_s16le"}));
  // Repeated because the moment at which a stop meets the pulling thread differs from run to run.
  for (int run = 0; run < 20; ++run) {
    ASSERT_EQ(mControl->Run(), S_OK);
    ASSERT_EQ(mControl->Stop(), S_OK);
  }
  LONG code = 0;
  LONG_PTR first = 0, second = 0;
  // A timeout of 0 takes the events already queued and ends the loop when there are none left.
  while (SUCCEEDED(mEvents->GetEvent(&code, &first, &second, 0))) {
    mEvents->FreeEventParams(code, first, second);
    EXPECT_NE(code, EC_ERRORABORT) << "a read cancelled by the stop read as a failure";
  }
}

TEST_F(FileSourceTest, APullPinStartsItsRangeOnTheReadersAlignment) {
  const std::string path = Make("tone.wav", {"-map", "1:a"});
  const std::string bytes = Bytes(path);
  ConnectPullSink(path);
  // The start lies off the 512-byte grid and the stop does too. One second of 16-bit mono sound is
  // 88200 bytes, so the whole range lies inside the file.
  ASSERT_EQ(mPulled->SetRange(1000, 70000), S_OK);
  ASSERT_EQ(mControl->Run(), S_OK);
  ASSERT_EQ(NextEvent(), EC_COMPLETE);
  const auto [first, pulled] = Pulled();
  // 1000 / 512 * 512 = 512, so the pull begins 488 bytes early. The stop is not rounded in what
  // the sink holds: 70000 - 512 = 69488 bytes.
  EXPECT_EQ(first, 1000 / kAlignment * kAlignment);
  ASSERT_EQ(pulled.size(), static_cast<std::size_t>(70000 - first));
  EXPECT_TRUE(pulled == bytes.substr(static_cast<std::size_t>(first), pulled.size()));
}

// Random aligned ranges, queued several at a time or read at once, and random unaligned reads;
// every byte must be the file's, and reads past the end come back short.
TEST_F(FileSourceTest, TheReaderServesRandomRangesWithTheFilesBytes) {
  const std::string path = Make("clip.avi", {"-c:v", "mjpeg", "-c:a", "pcm_s16le"});
  const std::string bytes = Bytes(path);
  const auto length = static_cast<LONGLONG>(bytes.size());
  ConnectPullSink(path);
  const TComPtr<IAsyncReader> reader = Reader();
  ASSERT_TRUE(reader);
  LONGLONG total = 0, available = 0;
  ASSERT_EQ(reader->Length(&total, &available), S_OK);
  EXPECT_EQ(total, length);
  EXPECT_EQ(available, length);

  ALLOCATOR_PROPERTIES wanted{3, 8 * kAlignment, 1, 0};
  TComPtr<IMemAllocator> allocator;
  ASSERT_EQ(reader->RequestAllocator(nullptr, &wanted, allocator.Receive()), S_OK);
  EXPECT_EQ(wanted.cbAlign % kAlignment, 0) << "the reader raises the alignment to its own";
  ASSERT_EQ(allocator->Commit(), S_OK);

  // A fixed seed repeats the same ranges on every run, so a failure can be reproduced.
  std::mt19937 random(20261226);
  const auto check = [&](IMediaSample* sample, LONGLONG position, HRESULT result) {
    BYTE* data = nullptr;
    sample->GetPointer(&data);
    // Near the end only the rest of the file is expected. With 100000 bytes and a sample at 99840,
    // 160 bytes arrive and the result is S_FALSE.
    const LONGLONG expected = std::min<LONGLONG>(sample->GetSize(), length - position);
    ASSERT_EQ(sample->GetActualDataLength(), expected) << "at " << position;
    EXPECT_EQ(result, expected < sample->GetSize() ? S_FALSE : S_OK) << "at " << position;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), static_cast<std::size_t>(expected)),
              bytes.substr(static_cast<std::size_t>(position), static_cast<std::size_t>(expected)))
        << "at " << position;
  };
  const auto prepare = [&](IMediaSample* sample) {
    // Now and then the last block, which the file ends inside.
    const LONGLONG blocks = (length + kAlignment - 1) / kAlignment;
    // One time in eight the last block is taken outright. A file of 100000 bytes has (100000 +
    // 511) / 512 = 196 blocks, so that block starts at 195 * 512 = 99840.
    const LONGLONG position = (random() % 8 == 0 ? blocks - 1 : random() % blocks) * kAlignment;
    REFERENCE_TIME start = position * kUnitsPerSecond;
    // The range always spans the full buffer, even past the end of the file: the reader checks it
    // against the buffer and alignment, not against the file's length.
    REFERENCE_TIME stop = (position + sample->GetSize()) * kUnitsPerSecond;
    sample->SetTime(&start, &stop);
    return position;
  };
  for (int round = 0; round < 100; ++round) {
    IMediaSample* samples[3] = {};
    LONGLONG positions[3] = {};
    for (DWORD_PTR i = 0; i < 3; ++i) {
      ASSERT_EQ(allocator->GetBuffer(&samples[i], nullptr, nullptr, 0), S_OK);
      positions[i] = prepare(samples[i]);
    }
    // Read directly while the other two samples are still to be queued; this path does not touch
    // the queue.
    check(samples[2], positions[2], reader->SyncReadAligned(samples[2]));
    // User values start at 1, so they differ from the 0 that WaitForNext stores before it has a
    // request.
    for (DWORD_PTR i = 0; i < 2; ++i) ASSERT_EQ(reader->Request(samples[i], i + 1), S_OK);
    for (DWORD_PTR i = 0; i < 2; ++i) {
      IMediaSample* done = nullptr;
      DWORD_PTR user = 0;
      // A timeout of 0 is enough, because the request is already queued and the read itself
      // happens inside this call. Samples come back in the order they were queued.
      const HRESULT result = reader->WaitForNext(0, &done, &user);
      ASSERT_EQ(done, samples[i]);
      ASSERT_EQ(user, i + 1);
      check(done, positions[i], result);
    }
    // All three go back each round; the allocator was asked for just three buffers, and GetBuffer
    // waits for a free one.
    for (IMediaSample* sample : samples) sample->Release();

    // Position and size need no alignment here. The position is below the file's length, and a
    // size of 0 is a valid read that gives S_OK.
    const LONGLONG position = random() % length;
    const LONG size = static_cast<LONG>(random() % 10000);
    std::string read(static_cast<std::size_t>(size), '\0');
    const HRESULT result = reader->SyncRead(position, size, reinterpret_cast<BYTE*>(read.data()));
    const LONGLONG inFile = std::min<LONGLONG>(size, length - position);
    EXPECT_EQ(result, inFile < size ? S_FALSE : S_OK);
    EXPECT_EQ(read.substr(0, static_cast<std::size_t>(inFile)),
              bytes.substr(static_cast<std::size_t>(position), static_cast<std::size_t>(inFile)));
  }
  allocator->Decommit();
}

TEST_F(FileSourceTest, TheReaderRefusesMisalignedRangesAndHandsBackWhatAFlushCancels) {
  const std::string path = Make("tone.wav", {"-map", "1:a"});
  ConnectPullSink(path);
  const TComPtr<IAsyncReader> reader = Reader();
  ALLOCATOR_PROPERTIES wanted{2, kAlignment, 1, 0};
  TComPtr<IMemAllocator> allocator;
  ASSERT_EQ(reader->RequestAllocator(nullptr, &wanted, allocator.Receive()), S_OK);
  ASSERT_EQ(allocator->Commit(), S_OK);
  IMediaSample* sample = nullptr;
  ASSERT_EQ(allocator->GetBuffer(&sample, nullptr, nullptr, 0), S_OK);

  const auto setRange = [sample](LONGLONG start, LONGLONG stop) {
    REFERENCE_TIME from = start * kUnitsPerSecond, to = stop * kUnitsPerSecond;
    sample->SetTime(&from, &to);
  };
  // Each row breaks one rule: a start of 1, a length of 511, 1024 bytes for a 512-byte buffer, and
  // a stop before the start. The third range is aligned, so only its size can be the reason.
  const std::vector<std::tuple<LONGLONG, LONGLONG, HRESULT>> refused = {
      {1, kAlignment + 1, VFW_E_BADALIGN},
      {0, kAlignment - 1, VFW_E_BADALIGN},
      {0, 2 * kAlignment, VFW_E_BUFFER_OVERFLOW},
      {kAlignment, 0, E_INVALIDARG},
  };
  for (const auto& [start, stop, failure] : refused) {
    setRange(start, stop);
    EXPECT_EQ(reader->Request(sample, 0), failure) << start << ".." << stop;
    EXPECT_EQ(reader->SyncReadAligned(sample), failure) << start << ".." << stop;
  }

  IMediaSample* done = nullptr;
  DWORD_PTR user = 0;
  EXPECT_EQ(reader->WaitForNext(0, &done, &user), VFW_E_TIMEOUT) << "nothing asked for";
  setRange(0, kAlignment);
  ASSERT_EQ(reader->Request(sample, 7), S_OK);
  ASSERT_EQ(reader->BeginFlush(), S_OK);
  EXPECT_EQ(reader->Request(sample, 8), VFW_E_WRONG_STATE) << "no requests while flushing";
  // An infinite wait returns at once, since both the queued request and the flush satisfy it. The
  // sample comes back with an error because its range was not read.
  EXPECT_EQ(reader->WaitForNext(INFINITE, &done, &user), VFW_E_WRONG_STATE);
  EXPECT_EQ(done, sample) << "the cancelled request comes back";
  EXPECT_EQ(user, 7u);
  EXPECT_EQ(reader->WaitForNext(INFINITE, &done, &user), VFW_E_WRONG_STATE) << "a flush does not wait";
  EXPECT_EQ(done, nullptr);
  ASSERT_EQ(reader->EndFlush(), S_OK);
  // The sample still carries the range set before the flush, so it can be queued again as it is.
  ASSERT_EQ(reader->Request(sample, 9), S_OK);
  EXPECT_EQ(reader->WaitForNext(INFINITE, &done, &user), S_OK);
  EXPECT_EQ(user, 9u);
  // One release is enough although WaitForNext returned the sample twice: it hands back the
  // caller's own reference and adds none.
  sample->Release();
  allocator->Decommit();
}

}  // namespace
