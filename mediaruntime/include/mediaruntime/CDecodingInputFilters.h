#pragma once
// Base of the input sets that read a source through a splitter and decoders: a source, a
// splitter (absent for sources that deliver the streams themselves), a second splitter made on
// demand, and one decoder per branch, found by trying candidate decoder types in order. A
// branch whose pin already offers uncompressed video or PCM audio takes no decoder. After
// Create the set holds the types found and the figures read from the pins that leave it.
//
// Subclass guide: a subclass makes the source and splitter wrappers in CreateWrappers (the
// fields below), names its candidates in FillVideoCandidates / FillAudioCandidates, and
// overrides the connection and pin steps when its source has the streams' pins itself. All
// steps run on the UI thread; the set holds no locks.
#include <memory>
#include <vector>

#include "mediaruntime/CAudioDecoderFilter.h"
#include "mediaruntime/CDirectShowInputFilters.h"
#include "mediaruntime/CInputFilter.h"
#include "mediaruntime/CSplitterFilter.h"
#include "mediaruntime/CVideoDecoderFilter.h"
#include "mediatypes/MediaTypes.h"

// Decoder types in the order they are tried.
using CVideoCandidates = std::vector<EVideoType>;
using CAudioCandidates = std::vector<EAudioType>;

class CDecodingInputFilters : public CDirectShowInputFilters {
 public:
  explicit CDecodingInputFilters(CDirectShowGraph* graph);
  ~CDecodingInputFilters() override;

  // The root's Create, then the figures: a branch whose figures cannot be read gets type 1
  // (none). False when that leaves neither video nor audio.
  bool Create() override;
  // Creates the source, then the splitter when there is one; on a failure releases the set.
  bool CreateFilters() override;
  // Deletes the decoders, releases the splitters and the source (kept until destruction).
  void Release() override;
  // The video decoder's output, else the second splitter's or the splitter's video pin.
  CFilterPin* GetVideoOutPin() override;
  // The audio decoder's output, else the second splitter's or the splitter's audio pin.
  CFilterPin* GetAudioOutPin() override;
  // Source to splitter, then a decoder behind each wanted branch that needs one; true when
  // either branch succeeded.
  bool ConnectFilters() override;
  // Disconnects the decoders' and the splitters' inputs.
  void Disconnect() override;

  // The splitter's video and audio output pins; null when it has none.
  virtual CFilterPin* GetSplitterVideoPin();
  virtual CFilterPin* GetSplitterAudioPin();
  // A decoder of the preset type behind the pin, or (type 0) the first candidate that takes it;
  // type 1 is false, video type 2 needs no decoder.
  virtual bool ConnectVideoDecoder(CFilterPin* pin);
  virtual bool ConnectAudioDecoder(CFilterPin* pin);
  // Appends the decoder types worth trying for a stream of these types; none in the base.
  virtual void FillVideoCandidates(CVideoCandidates& list, const GUID& majorType, const GUID& subType,
                                   const GUID& formatType);
  virtual void FillAudioCandidates(CAudioCandidates& list, const GUID& majorType, const GUID& subType,
                                   const GUID& formatType);
  // Makes the decoder of the type and attaches it behind the pin.
  virtual bool TryVideoDecoder(CFilterPin* pin, EVideoType type);
  virtual bool TryAudioDecoder(CFilterPin* pin, EAudioType type);
  // The first candidate that attaches becomes the video type.
  virtual bool TryVideoCandidates(CFilterPin* pin, const CVideoCandidates& list);
  // The first candidate that attaches and offers PCM becomes the audio type; one that offers no
  // PCM is deleted and the next is tried.
  virtual bool TryAudioCandidates(CFilterPin* pin, const CAudioCandidates& list);
  // Creates the decoder and connects the pin to its input; the decoder is kept on success and
  // deleted otherwise (it is the set's from this call on). An exception thrown while connecting
  // a video decoder counts as a refusal.
  virtual bool AttachVideoDecoder(CFilterPin* pin, CVideoDecoderFilter* decoder);
  // As for video, then the decoder's settings that need its input (Configure).
  virtual bool AttachAudioDecoder(CFilterPin* pin, CAudioDecoderFilter* decoder);
  // Size, rate and aspect ratio from the first uncompressed pin of the decoder, the second
  // splitter or the splitter; false when none has one.
  virtual bool ReadVideoInfo();
  // Rate, channels and bits from the decoder's output, else the splitters' audio pins; false
  // when no audio format was read.
  virtual bool ReadAudioFormat();

  // The hints, set before Create: 0 tries the candidates, 1 leaves the stream out, any other
  // value is the one decoder to use.
  void SetVideoType(EVideoType type) { mVideoType = type; }
  void SetAudioType(EAudioType type) { mAudioType = type; }
  void SetWantVideo(bool want) { mWantVideo = want; }
  void SetWantAudio(bool want) { mWantAudio = want; }
  // After Create: the types found (1 for a stream the set does not deliver) and the figures.
  EVideoType GetVideoType() const { return mVideoType; }
  EAudioType GetAudioType() const { return mAudioType; }
  USHORT GetWidth() const { return mWidth; }
  USHORT GetHeight() const { return mHeight; }
  double GetFrameRate() const { return mFrameRate; }  // 0 when the pin gives no frame time
  double GetAspectRatio() const { return mAspectRatio; }
  ULONG GetSampleRate() const { return mSampleRate; }
  USHORT GetChannelCount() const { return mChannels; }
  USHORT GetBitsPerSample() const { return mBitsPerSample; }

  CVideoDecoderFilter* GetVideoDecoder() const { return mVideoDecoder.get(); }
  CAudioDecoderFilter* GetAudioDecoder() const { return mAudioDecoder.get(); }
  CInputFilter* GetSourceFilter() const { return mSource.get(); }
  CSplitterFilter* GetSplitter() const { return mSplitter.get(); }
  CSplitterFilter* GetSecondSplitter() const { return mSecondSplitter.get(); }

 protected:
  // Whether the wrapper is there and finds its pin.
  static bool Exists(CFilterPin* pin) { return pin && pin->GetPin(); }
  // The source's output pin; null without a source.
  CFilterPin* GetSourcePin() const { return mSource ? mSource->GetOutputPin() : nullptr; }
  // One branch on a pin the set's source or splitter delivers: done when it is uncompressed,
  // else through a decoder. False for an unwanted branch or a missing pin.
  bool ConnectVideoBranch(CFilterPin* pin);
  bool ConnectAudioBranch(CFilterPin* pin);
  // Reads the figures from the pin when it offers uncompressed video (PCM-or-not audio for
  // undecoded pins: the format with the most bits).
  bool ReadVideoInfoFrom(CFilterPin* pin);
  bool ReadAudioFormatFrom(CFilterPin* pin);

  std::unique_ptr<CInputFilter> mSource;
  std::unique_ptr<CSplitterFilter> mSplitter;
  std::unique_ptr<CSplitterFilter> mSecondSplitter;
  std::unique_ptr<CVideoDecoderFilter> mVideoDecoder;
  std::unique_ptr<CAudioDecoderFilter> mAudioDecoder;
  EVideoType mVideoType = kVideoAuto;
  EAudioType mAudioType = kAudioAuto;
  bool mWantVideo = true;
  bool mWantAudio = true;
  USHORT mWidth = 0;
  USHORT mHeight = 0;
  double mFrameRate = 0;
  double mAspectRatio = 4.0 / 3.0;
  ULONG mSampleRate = 0;
  USHORT mChannels = 0;
  USHORT mBitsPerSample = 0;
};
