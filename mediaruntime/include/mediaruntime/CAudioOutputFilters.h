#pragma once
// The audio half of every file-writing set: the audio format the file gets, the search for a pin
// type in that format, the ACM converter put in front of a pin that lacks one, the audio
// connection through the compressor into the multiplexer, the multiplexer's connection to the
// writer, and the preview of the video pin while an audio file is written.
//
// Subclass guide: the writer sets make the compressor, multiplexer and writer in CreateWrappers;
// the video sets replace Connect and use ConnectAudio, PrepareAudio and ConnectWriter.
#include "mediaruntime/AudioDecoderWrappers.h"
#include "mediaruntime/CColorConverterWrapper.h"
#include "mediaruntime/CFileOutputFilters.h"
#include "mediaruntime/PinMediaTypes.h"
#include "mediaruntime/RendererWrappers.h"
#include "mediaruntime/SAudioOutputSettings.h"

class CAudioOutputFilters : public CFileOutputFilters {
 public:
  explicit CAudioOutputFilters(CDirectShowGraph* graph);
  ~CAudioOutputFilters() override;

  // The sound the file gets, whole; the setters below change one field of it.
  void SetAudioSettings(const SAudioOutputSettings& settings) { mAudio = settings; }
  const SAudioOutputSettings& GetAudioSettings() const { return mAudio; }
  void SetUseOriginal(bool useOriginal) { mAudio.useOriginal = useOriginal; }
  void SetSampleRate(ULONG rate) { mAudio.sampleRate = rate; }
  void SetBitsPerSample(USHORT bits) { mAudio.bitsPerSample = bits; }
  void SetChannelCount(USHORT channels) { mAudio.channelCount = channels; }
  void SetAudioBitrate(ULONG bitrate) { mAudio.bitrate = bitrate; }
  // The Windows Media profile, for the Windows Media writer sets.
  void SetProfile(const char* name) { mProfile = name; }
  const CString& GetProfile() const { return mProfile; }
  // Whether the input has audio, for the Windows Media writer sets; true by default.
  void SetHasAudio(bool hasAudio) { mHasAudio = hasAudio; }
  bool GetHasAudio() const { return mHasAudio; }
  // Shows the video pin in a renderer while an audio file is written.
  void SetPreview(bool preview) { mPreview = preview; }

  // Preview (which never fails the set), then the audio, then ConnectWriter.
  bool Connect(CFilterPin* videoPin, CFilterPin* audioPin) override;
  // The chain's release; the preview filters are deleted, the ACM converter is kept.
  void Release() override;
  // The chain's disconnection, then the inputs of the ACM converter and the preview filters.
  void Disconnect() override;

  // The audio into the compressor (in the set's format when the pin offers it) and on into the
  // multiplexer in the type that matches the bitrate; without a compressor straight into the
  // multiplexer. False for a null pin or a refused connection.
  virtual bool ConnectAudio(CFilterPin* pin);
  // The multiplexer's output into the writer, or without a multiplexer the compressor's output
  // in the set's format; false without a writer or a chain to connect.
  virtual bool ConnectWriter();
  // The pin to connect the audio from: InsertAcmConverter's.
  virtual CFilterPin* PrepareAudio(CFilterPin* pin);
  // The pin itself when it offers the set's format at the set's rate; else the ACM converter's
  // output once the pin connects to it; else the pin unchanged. Null stays null.
  virtual CFilterPin* InsertAcmConverter(CFilterPin* pin);

  // The first type the pin offers in the set's format, or null; always null when the source's
  // format is kept. Rates k x the set's rate are tried for k = 1 to 12 (1 only with `firstOnly`),
  // skipping a k whose (k - 1) x rate passes 96,000 Hz. With `useBitrate`, a type that gives its
  // byte rate must give the set's bitrate.
  TOwnedMediaType FindAudioType(CFilterPin* pin, bool useBitrate, bool firstOnly);

 protected:
  // The preview of Connect: the pin into "Video Renderer", through "Video Scaler" when refused.
  void ConnectPreview(CFilterPin* videoPin);
  // Disconnects what a failed ConnectAudio may have left connected (the ACM converter's and the
  // compressor's inputs), so that a half-made audio branch holds nothing up.
  void DropAudio();

  SAudioOutputSettings mAudio;
  CString mProfile;
  bool mHasAudio = true;
  bool mPreview = false;

 private:
  // The type of the pin at the rate that matches the set's other figures, or null.
  TOwnedMediaType FindAudioTypeAt(CFilterPin* pin, ULONG rate, bool useBitrate);

  std::unique_ptr<CColorConverterWrapper> mPreviewScaler;  // "Video Scaler", made on demand
  std::unique_ptr<CVideoRenderer> mPreviewRenderer;        // "Video Renderer", made on demand
  CAcmConverter mAcmConverter;                             // "Acm Converter"
};
