// Decoding speed against the ffmpeg command: a 60 s 1280x720 MPEG-4 AVI with MP3 audio, decoded
// through a graph (file source, AVI splitter, the MPEG-4 and MP3 decoders, null renderers, no
// clock) and by `ffmpeg -i clip -f null -` with the same decoders, on the same machine. Each side
// runs three times, taken in turn; the best wall and CPU times of each give the ratios, printed as
// "decode: wall R cpu R against ffmpeg" (ours divided by ffmpeg's).
#include <cstdio>

#include "BenchRuns.h"

using namespace bench;

namespace {

// One decoding run through a graph built for it.
class CDecodeGraph final : public CBenchGraph {
 public:
  explicit CDecodeGraph(const std::u16string& clip) {
    IBaseFilter* source = nullptr;
    if (!mGraph || FAILED(mGraph->AddSourceFilter(clip.c_str(), u"File", &source))) return;
    IBaseFilter* splitter = Add(CLSID_AviSplitter, u"Splitter");
    mReady = splitter && Connect(source, 0, splitter) && Branch(splitter, 0, CLSID_XvidDecoder, u"Video") &&
             Branch(splitter, 1, CLSID_Mp3Decoder, u"Audio");
    source->Release();
    if (splitter) splitter->Release();
  }

 private:
  // The splitter's pin through the decoder into a null renderer.
  bool Branch(IBaseFilter* splitter, size_t pin, REFCLSID decoder, const std::u16string& name) {
    IBaseFilter* filter = Add(decoder, (name + u" Decoder").c_str());
    IBaseFilter* renderer = Add(CLSID_NullRenderer, (name + u" Renderer").c_str());
    const bool built = filter && renderer && Connect(splitter, pin, filter) && Connect(filter, 0, renderer);
    if (filter) filter->Release();
    if (renderer) renderer->Release();
    return built;
  }
};

}  // namespace

int main() {
  const StBenchRegistry folder({LX_FILE_SOURCE, LX_CODECS});
  const std::string clip = folder.File("clip.avi");
  if (!folder.Registered() || !WriteClip(clip, "1280x720")) {
    std::fprintf(stderr, "decode_bench: cannot register the modules or write the clip\n");
    return 1;
  }
  const std::u16string wideClip(clip.begin(), clip.end());
  // As for the command, opening the file counts: the graph is built inside the time.
  return Compare("decode", [&] { return CDecodeGraph(wideClip).Run(); },
                 {"ffmpeg", "-nostdin", "-v", "error", "-i", clip, "-f", "null", "-"});
}
