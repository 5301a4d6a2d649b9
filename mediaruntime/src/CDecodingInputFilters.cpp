/*
 * Builds the input side of a graph: a source feeds a splitter, and a decoder joins the video or
 * audio branch when the splitter's pin does not already give a usable type. The branches are
 * connected independently, and one is enough for success. ConnectByType either uses a type already
 * known or tries a list of candidates, and the one that works is remembered in mVideoType or
 * mAudioType. Create then reads picture and sound formats, preferring a decoder's output to a
 * splitter's, and marks an unreadable stream as none.
 */
#include "mediaruntime/CDecodingInputFilters.h"

#include <exception>

#include "mediaruntime/PinMediaTypes.h"
#include "mediaruntime/UFilterUtils.h"

namespace {

// These four take a null filter, so a stage that is absent can be passed straight to
// FirstExisting.
CFilterPin* OutputOf(CProcessingFilter* filter) { return filter ? filter->GetOutputPin() : nullptr; }
CFilterPin* InputOf(CProcessingFilter* filter) { return filter ? filter->GetInputPin() : nullptr; }
CFilterPin* VideoOf(CSplitterFilter* splitter) { return splitter ? splitter->GetVideoOutPin() : nullptr; }
CFilterPin* AudioOf(CSplitterFilter* splitter) { return splitter ? splitter->GetAudioOutPin() : nullptr; }

// The first pin of the list that is there.
CFilterPin* FirstExisting(std::initializer_list<CFilterPin*> pins) {
  for (CFilterPin* pin : pins)
    if (pin && pin->GetPin()) return pin;
  return nullptr;
}

void DisconnectInput(CFilterPin* pin) {
  if (pin) pin->Disconnect();
}

// Creates the decoder and connects the pin to its input; the decoder is deleted unless it ends
// up in `kept`.
template <typename Decoder, typename Connect>
bool Attach(CFilterPin* pin, Decoder* decoder, std::unique_ptr<Decoder>& kept, Connect connect) {
  std::unique_ptr<Decoder> owned(decoder);
  if (!pin || !owned) return false;
  if (!owned->Create()) return false;
  if (!connect(pin, owned->GetInputPin())) {
    owned->Release();
    return false;
  }
  // A decoder kept from an earlier attempt is replaced, and so deleted, only once the new one is
  // connected.
  kept = std::move(owned);
  return true;
}

// A branch by its type: 0 tries the candidates for the pin's types, 1 is no branch, `asItIs`
// needs no decoder, any other is the one decoder to try.
template <typename Type, typename TryCandidates, typename TryOne>
bool ConnectByType(CFilterPin* pin, Type type, Type asItIs, TryCandidates tryCandidates, TryOne tryOne) {
  if (type == 0) {
    GUID major = GUID_NULL, sub = GUID_NULL, format = GUID_NULL;
    // A pin that cannot report its types gets no candidates, and the branch fails.
    return pin && pin->GetTypes(major, sub, format) && tryCandidates(major, sub, format);
  }
  if (type == 1) return false;
  // A type remembered from an earlier success leads here, so connecting again tries that decoder
  // alone and does not go through the candidates.
  return type == asItIs || tryOne();
}

}  // namespace

CDecodingInputFilters::CDecodingInputFilters(CDirectShowGraph* graph) : CDirectShowInputFilters(graph) {}

CDecodingInputFilters::~CDecodingInputFilters() = default;

bool CDecodingInputFilters::Create() {
  if (!CDirectShowInputFilters::Create()) return false;
  if (!ReadVideoInfo()) mVideoType = kVideoNone;
  if (!ReadAudioFormat()) mAudioType = kAudioNone;
  // One readable stream is enough; the other is then marked as none.
  return mVideoType != kVideoNone || mAudioType != kAudioNone;
}

bool CDecodingInputFilters::CreateFilters() {
  // The splitter is optional at this point, although ConnectFilters below refuses to run without
  // one. If either cannot be created, both are released.
  if (mSource && mSource->Create() && (!mSplitter || mSplitter->Create())) return true;
  Release();
  return false;
}

void CDecodingInputFilters::Release() {
  // Decoders are deleted because connecting makes new ones. The splitters and the source are only
  // released in the loop, since CreateFilters needs the objects to be there.
  mVideoDecoder.reset();
  mAudioDecoder.reset();
  for (CDirectShowFilter* filter : {static_cast<CDirectShowFilter*>(mSecondSplitter.get()),
                                    static_cast<CDirectShowFilter*>(mSplitter.get()),
                                    static_cast<CDirectShowFilter*>(mSource.get())})
    if (filter) filter->Release();
  CDirectShowInputFilters::Release();
}

CFilterPin* CDecodingInputFilters::GetVideoOutPin() {
  // The base's pin wins. Otherwise the stages are asked from the decoder back to the first
  // splitter, so the most processed stream that has a real pin is the one given out.
  if (CFilterPin* pin = CDirectShowInputFilters::GetVideoOutPin()) return pin;
  return FirstExisting({OutputOf(mVideoDecoder.get()), VideoOf(mSecondSplitter.get()), VideoOf(mSplitter.get())});
}

CFilterPin* CDecodingInputFilters::GetAudioOutPin() {
  if (CFilterPin* pin = CDirectShowInputFilters::GetAudioOutPin()) return pin;
  return FirstExisting({OutputOf(mAudioDecoder.get()), AudioOf(mSecondSplitter.get()), AudioOf(mSplitter.get())});
}

bool CDecodingInputFilters::ConnectFilters() {
  if (!mSource || !mSplitter) return false;
  CFilterPin* output = GetSourcePin();
  CFilterPin* input = mSplitter->GetInputPin();
  // A source or splitter without such a pin object has nothing to connect here.
  if (output && input && !output->Connect(input)) return false;
  const bool video = mWantVideo && ConnectVideoBranch(GetSplitterVideoPin());
  const bool audio = mWantAudio && ConnectAudioBranch(GetSplitterAudioPin());
  // Both branches have run by now. Calling them inside this expression would skip audio as soon as
  // video had connected.
  return video || audio;
}

bool CDecodingInputFilters::ConnectVideoBranch(CFilterPin* pin) {
  if (!mWantVideo || !Exists(pin)) return false;
  // A pin that already gives a convertible type is left without a decoder, and GetVideoOutPin then
  // finds the splitter's own pin.
  return HasConvertibleVideoType(pin) || ConnectVideoDecoder(pin);
}

bool CDecodingInputFilters::ConnectAudioBranch(CFilterPin* pin) {
  if (!mWantAudio || !Exists(pin)) return false;
  return HasPcmAudioType(pin) || ConnectAudioDecoder(pin);
}

void CDecodingInputFilters::Disconnect() {
  CDirectShowInputFilters::Disconnect();
  // From here the chain is undone from the decoders back to the first splitter. The objects stay,
  // so ConnectFilters can join them again.
  DisconnectInput(InputOf(mVideoDecoder.get()));
  DisconnectInput(InputOf(mAudioDecoder.get()));
  if (mSecondSplitter) DisconnectInput(mSecondSplitter->GetInputPin());
  if (mSplitter) DisconnectInput(mSplitter->GetInputPin());
}

// A pin object with no real pin behind it comes out as null, so the branch functions see it as
// absent.
CFilterPin* CDecodingInputFilters::GetSplitterVideoPin() { return FirstExisting({VideoOf(mSplitter.get())}); }

CFilterPin* CDecodingInputFilters::GetSplitterAudioPin() { return FirstExisting({AudioOf(mSplitter.get())}); }

bool CDecodingInputFilters::ConnectVideoDecoder(CFilterPin* pin) {
  return ConnectByType(
      pin, mVideoType, kVideoUncompressed,
      [&](const GUID& major, const GUID& sub, const GUID& format) {
        CVideoCandidates list;
        FillVideoCandidates(list, major, sub, format);
        return TryVideoCandidates(pin, list);
      },
      [&] { return TryVideoDecoder(pin, mVideoType); });
}

bool CDecodingInputFilters::ConnectAudioDecoder(CFilterPin* pin) {
  return ConnectByType(
      pin, mAudioType, kAudioPcm,
      [&](const GUID& major, const GUID& sub, const GUID& format) {
        CAudioCandidates list;
        FillAudioCandidates(list, major, sub, format);
        return TryAudioCandidates(pin, list);
      },
      [&] { return TryAudioDecoder(pin, mAudioType); });
}

// This body leaves the list empty, so a branch of type 0 gets no decoder from it.
void CDecodingInputFilters::FillVideoCandidates(CVideoCandidates&, const GUID&, const GUID&, const GUID&) {}

void CDecodingInputFilters::FillAudioCandidates(CAudioCandidates&, const GUID&, const GUID&, const GUID&) {}

bool CDecodingInputFilters::TryVideoDecoder(CFilterPin* pin, EVideoType type) {
  // The new decoder is handed over as a raw pointer; Attach takes ownership at once and treats
  // null as failure.
  return AttachVideoDecoder(pin, UFilterUtils::CreateVideoDecoder(mGraph, type, 0));
}

bool CDecodingInputFilters::TryAudioDecoder(CFilterPin* pin, EAudioType type) {
  return AttachAudioDecoder(pin, UFilterUtils::CreateAudioDecoder(mGraph, type, 0));
}

bool CDecodingInputFilters::TryVideoCandidates(CFilterPin* pin, const CVideoCandidates& list) {
  if (!pin) return false;
  for (EVideoType type : list) {
    if (!TryVideoDecoder(pin, type)) continue;
    // Storing the type turns the next ConnectVideoDecoder into a single try.
    mVideoType = type;
    return true;
  }
  return false;
}

bool CDecodingInputFilters::TryAudioCandidates(CFilterPin* pin, const CAudioCandidates& list) {
  if (!pin) return false;
  for (EAudioType type : list) {
    // Success here means only that the input connected; the output is checked next, which the
    // video loop does not do.
    if (!TryAudioDecoder(pin, type)) continue;
    // A decoder that takes the stream but gives no PCM is no decoder for this set.
    if (mAudioDecoder && HasPcmAudioType(mAudioDecoder->GetOutputPin())) {
      mAudioType = type;
      return true;
    }
    // The rejected decoder is dropped before the next candidate needs the pin, and so that
    // GetAudioOutPin cannot give out its output.
    mAudioDecoder.reset();
  }
  return false;
}

bool CDecodingInputFilters::AttachVideoDecoder(CFilterPin* pin, CVideoDecoderFilter* decoder) {
  return Attach(pin, decoder, mVideoDecoder, [](CFilterPin* from, CFilterPin* to) {
    // An exception while connecting counts as a refusal, so the remaining candidates still get
    // their turn.
    try {
      return from->Connect(to);
    } catch (const std::exception&) {
      return false;
    }
  });
}

bool CDecodingInputFilters::AttachAudioDecoder(CFilterPin* pin, CAudioDecoderFilter* decoder) {
  if (!Attach(pin, decoder, mAudioDecoder, [](CFilterPin* from, CFilterPin* to) { return from->Connect(to); }))
    return false;
  // Configure runs once the input is connected and before TryAudioCandidates looks at the output
  // for PCM.
  mAudioDecoder->Configure();
  return true;
}

bool CDecodingInputFilters::ReadVideoInfoFrom(CFilterPin* pin) {
  // The picture members are filled only from a pin whose type is convertible; for any other pin
  // they keep their values.
  return HasConvertibleVideoType(pin) && GetPinVideoInfo(pin, mWidth, mHeight, mFrameRate, mAspectRatio);
}

bool CDecodingInputFilters::ReadAudioFormatFrom(CFilterPin* pin) {
  return GetPinAudioInfo(pin, mSampleRate, mChannels, mBitsPerSample);
}

bool CDecodingInputFilters::ReadVideoInfo() {
  // A decoder whose output cannot be read does not end the search, as the splitters are asked
  // next. For audio the decoder's answer is final.
  if (mVideoDecoder && ReadVideoInfoFrom(mVideoDecoder->GetOutputPin())) {
    // The decoded picture's size is its pixels; the aspect it is shown at is the stream's.
    for (CSplitterFilter* splitter : {mSecondSplitter.get(), mSplitter.get()})
      if (splitter && GetPinPictureAspect(splitter->GetVideoOutPin(), mAspectRatio)) break;
    return true;
  }
  // The second splitter comes first, as in GetVideoOutPin. The first convertible pin settles the
  // result, even if reading its details fails.
  for (CSplitterFilter* splitter : {mSecondSplitter.get(), mSplitter.get()})
    if (splitter && HasConvertibleVideoType(splitter->GetVideoOutPin())) return ReadVideoInfoFrom(splitter->GetVideoOutPin());
  return false;
}

bool CDecodingInputFilters::ReadAudioFormat() {
  if (mAudioDecoder) {
    // Only a format read counts: a decoder's pin without one is no audio.
    CFilterPin* output = mAudioDecoder->GetOutputPin();
    const bool read = GetPinFirstAudioInfo(output, mSampleRate, mChannels);
    // The result is ignored on purpose of the return value alone: audio counts as read even when
    // no bit depth is found.
    GetPinMaxBitsPerSample(output, mBitsPerSample);
    return read;
  }
  if (mSecondSplitter && ReadAudioFormatFrom(mSecondSplitter->GetAudioOutPin())) return true;
  return mSplitter && ReadAudioFormatFrom(mSplitter->GetAudioOutPin());
}
