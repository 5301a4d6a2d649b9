// A media file as a graph opens it: the file source, the splitter of its container (the Windows
// Media reader and the QuickTime source read the file themselves), a decoder for each compressed
// stream and null renderers, run without a clock to its end. Beyond the sanitizers and
// libFuzzer's bounds of time and memory: what opens has sane figures (pictures of 1 to 16384 a
// side, sound of 1 to 768000 Hz with channels, no negative duration), so does every type a
// decoder offers, and the run ends, complete or aborted. A movie's tracks are checked as the
// movie layer reads them, too: the QuickTime source keeps their figures to itself.
#include <dlfcn.h>

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "TComPtr.h"
#include "UPins.h"
#include "com/InprocServer.h"
#include "com/Runtime.h"
#include "dshow/ClassIds.h"
#include "dshow/Codecs.h"
#include "dshow/Events.h"
#include "dshow/Formats.h"
#include "dshow/Graph.h"
#include "dshow/MediaTypes.h"
#include "dshow/Seeking.h"
#include "dshow/Sources.h"
#include "filters/QtFilters.h"
#include "quicktime/CQtMovieFile.h"
#include "quicktime/QtMovies.h"
#include "win32/CodePage.h"

namespace {

constexpr LONG kLargestSide = 16384;
constexpr DWORD kHighestRate = 768000;
// Longer than libFuzzer's time-out: a run that never ends is reported as a hang either way.
constexpr LONG kRunWait = 30000;

// The splitters that read an async reader's stream; the first that takes the file is its own.
const CLSID* const kStreamSplitters[] = {&CLSID_AviSplitter,         &CLSID_WavParser, &CLSID_Mpeg1Splitter,
                                         &CLSID_Mpeg2Demultiplexer, &CLSID_DvSplitter, &CLSID_OggSplitter,
                                         &CLSID_Ac3Splitter};

// What lx-regsvr does for a module, into the harness's own registry.
void Register(const char* module) {
  void* handle = dlopen(module, RTLD_NOW | RTLD_LOCAL);
  const auto entry = handle ? reinterpret_cast<DllRegisterServerFunction>(dlsym(handle, "DllRegisterServer")) : nullptr;
  FUZZ_CHECK(entry && SUCCEEDED(entry()));
}

void CheckFigures(const AM_MEDIA_TYPE& type) {
  if (!type.pbFormat) return;
  const BITMAPINFOHEADER* picture = nullptr;
  if (type.formattype == FORMAT_VideoInfo && type.cbFormat >= sizeof(VIDEOINFOHEADER)) {
    FUZZ_CHECK(reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat)->AvgTimePerFrame >= 0);
    picture = &reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat)->bmiHeader;
  } else if (type.formattype == FORMAT_VideoInfo2 && type.cbFormat >= sizeof(VIDEOINFOHEADER2)) {
    FUZZ_CHECK(reinterpret_cast<const VIDEOINFOHEADER2*>(type.pbFormat)->AvgTimePerFrame >= 0);
    picture = &reinterpret_cast<const VIDEOINFOHEADER2*>(type.pbFormat)->bmiHeader;
  }
  if (picture) {
    FUZZ_CHECK(picture->biWidth >= 1 && picture->biWidth <= kLargestSide);
    FUZZ_CHECK(picture->biHeight != 0 && picture->biHeight >= -kLargestSide && picture->biHeight <= kLargestSide);
  }
  if (type.formattype == FORMAT_WaveFormatEx && type.cbFormat >= sizeof(WAVEFORMATEX)) {
    const auto* sound = reinterpret_cast<const WAVEFORMATEX*>(type.pbFormat);
    FUZZ_CHECK(sound->nChannels >= 1);
    FUZZ_CHECK(sound->nSamplesPerSec >= 1 && sound->nSamplesPerSec <= kHighestRate);
  }
}

// Every type the pin offers.
void CheckOffers(IPin* pin) {
  TComPtr<IEnumMediaTypes> types;
  if (FAILED(pin->EnumMediaTypes(types.Receive())) || !types) return;
  AM_MEDIA_TYPE* type = nullptr;
  ULONG fetched = 0;
  while (types->Next(1, &type, &fetched) == S_OK && fetched == 1) {
    CheckFigures(*type);
    DeleteMediaType(type);
  }
}

void CheckConnection(IPin* pin) {
  AM_MEDIA_TYPE type{};
  if (FAILED(pin->ConnectionMediaType(&type))) return;
  CheckFigures(type);
  FreeMediaType(type);
}

void CheckTracks(const std::string& path) {
  // The movie layer opens movies while it is started, as the QuickTime source starts it.
  InitializeQTML(0);
  EnterMovies();
  CQtMovieFile movie;
  const bool opened = movie.Open(path);
  ExitMovies();
  TerminateQTML();
  if (!opened) return;
  for (const SQtTrackInfo& track : movie.Tracks()) {
    FUZZ_CHECK(track.duration >= 0 && track.sampleCount >= 0);
    if (track.handlerType == kQtVideoTrack)
      FUZZ_CHECK(track.width >= 1 && track.width <= kLargestSide && track.height >= 1 && track.height <= kLargestSide);
    else
      FUZZ_CHECK(track.channels >= 1 && track.sampleRate >= 1 && track.sampleRate <= kHighestRate);
  }
}

void CheckDuration(IUnknown* object) {
  const TComPtr<IMediaSeeking> seeking = QueryAs<IMediaSeeking>(object, IID_IMediaSeeking);
  LONGLONG duration = 0;
  if (seeking && SUCCEEDED(seeking->GetDuration(&duration))) FUZZ_CHECK(duration >= 0);
}

class CMediaGraph {
 public:
  CMediaGraph() {
    FUZZ_CHECK(SUCCEEDED(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterGraph2,
                                          mGraph.ReceiveVoid())));
    QueryAs<IMediaFilter>(mGraph.Get(), IID_IMediaFilter)->SetSyncSource(nullptr);
  }
  ~CMediaGraph() { QueryAs<IMediaControl>(mGraph.Get(), IID_IMediaControl)->Stop(); }

  // The filter of the class in the graph; null when it cannot be made.
  TComPtr<IBaseFilter> Add(REFCLSID clsid) {
    TComPtr<IBaseFilter> filter;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter, filter.ReceiveVoid())) ||
        FAILED(mGraph->AddFilter(filter.Get(), nullptr)))
      return nullptr;
    return filter;
  }

  // The filter that makes the file's streams, with its outputs; null when none takes the file.
  TComPtr<IBaseFilter> OpenSplitter(const std::string& path) {
    const std::u16string name = Utf8ToWide(path.c_str());
    TComPtr<IBaseFilter> source;
    if (FAILED(mGraph->AddSourceFilter(name.c_str(), nullptr, source.Receive()))) return nullptr;
    IPin* stream = UPins::List(source.Get(), PINDIR_OUTPUT).front().Get();
    const GUID container = FirstType(stream).subtype;
    if (container == MEDIASUBTYPE_Asf) return LoadReader(CLSID_WMAsfReader, name);
    if (container == MEDIASUBTYPE_QTMovie) {
      CheckTracks(path);
      return LoadReader(CLSID_QuickTimeSource, name);
    }
    for (const CLSID* clsid : kStreamSplitters) {
      TComPtr<IBaseFilter> splitter = Add(*clsid);
      if (!splitter) continue;
      if (SUCCEEDED(mGraph->ConnectDirect(stream, UPins::List(splitter.Get(), PINDIR_INPUT).front().Get(), nullptr)))
        return splitter;
      mGraph->RemoveFilter(splitter.Get());
    }
    return nullptr;
  }

  // Each output through a decoder where one takes it, else as it is, into a null renderer.
  bool Render(IBaseFilter* splitter) {
    bool rendered = false;
    for (const TComPtr<IPin>& output : UPins::List(splitter, PINDIR_OUTPUT)) {
      CheckOffers(output.Get());
      IPin* decoded = Decode(output.Get());
      const TComPtr<IBaseFilter> sink = Add(CLSID_NullRenderer);
      if (!sink || FAILED(mGraph->ConnectDirect(decoded, UPins::List(sink.Get(), PINDIR_INPUT).front().Get(), nullptr)))
        continue;
      CheckConnection(decoded);
      rendered = true;
    }
    return rendered;
  }

  // Runs to the end: complete, or aborted by a filter that cannot go on.
  void Run() {
    const TComPtr<IMediaControl> control = QueryAs<IMediaControl>(mGraph.Get(), IID_IMediaControl);
    const TComPtr<IMediaEventEx> events = QueryAs<IMediaEventEx>(mGraph.Get(), IID_IMediaEventEx);
    if (FAILED(control->Run())) return;
    for (;;) {
      LONG code = 0;
      LONG_PTR first = 0, second = 0;
      FUZZ_CHECK(SUCCEEDED(events->GetEvent(&code, &first, &second, kRunWait)));
      events->FreeEventParams(code, first, second);
      if (code == EC_COMPLETE || code == EC_ERRORABORT || code == EC_ERRORABORTEX || code == EC_USERABORT) break;
    }
    control->Stop();
  }

 private:
  struct SKind {
    GUID major = GUID_NULL;
    GUID subtype = GUID_NULL;
  };
  // The kind of the first type the pin offers.
  static SKind FirstType(IPin* pin) {
    TComPtr<IEnumMediaTypes> types;
    AM_MEDIA_TYPE* type = nullptr;
    ULONG fetched = 0;
    if (FAILED(pin->EnumMediaTypes(types.Receive())) || !types || types->Next(1, &type, &fetched) != S_OK) return {};
    const SKind kind{type->majortype, type->subtype};
    DeleteMediaType(type);
    return kind;
  }

  TComPtr<IBaseFilter> LoadReader(REFCLSID clsid, const std::u16string& name) {
    TComPtr<IBaseFilter> reader = Add(clsid);
    const TComPtr<IFileSourceFilter> file = reader ? QueryAs<IFileSourceFilter>(reader.Get(), IID_IFileSourceFilter) : nullptr;
    if (file && SUCCEEDED(file->Load(name.c_str(), nullptr))) return reader;
    return nullptr;
  }

  // The output of a decoder connected to the pin, or the pin itself when no decoder takes it.
  IPin* Decode(IPin* output) {
    const CLSID& decoder = FirstType(output).major == MEDIATYPE_Video ? CLSID_AviDecompressor : CLSID_AcmWrapper;
    const TComPtr<IBaseFilter> filter = Add(decoder);
    if (!filter) return output;
    if (FAILED(mGraph->ConnectDirect(output, UPins::List(filter.Get(), PINDIR_INPUT).front().Get(), nullptr))) {
      mGraph->RemoveFilter(filter.Get());
      return output;
    }
    IPin* decoded = UPins::List(filter.Get(), PINDIR_OUTPUT).front().Get();
    CheckOffers(decoded);
    return decoded;
  }

  TComPtr<IFilterGraph2> mGraph;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::UseTemporaryFolders();
  for (const char* module : {LX_FILE_SOURCE, LX_CODECS, LX_QT_FILTERS}) Register(module);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::Write("input", data, size);
  CMediaGraph graph;
  const TComPtr<IBaseFilter> splitter = graph.OpenSplitter(path);
  if (!splitter) return 0;
  CheckDuration(splitter.Get());
  if (graph.Render(splitter.Get())) graph.Run();
  return 0;
}
