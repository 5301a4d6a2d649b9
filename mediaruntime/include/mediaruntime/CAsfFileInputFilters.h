#pragma once
// The Windows Media input sets: the ASF reader delivers the streams on pins of its own (no
// splitter); the Windows Media source does too, through the compression-manager handlers "ICM
// Handler" and "ACM Handler", and its two pins may carry video and audio in either order.
#include <memory>

#include "mediaruntime/CFileInputFilters.h"
#include "mediaruntime/CWmvFileSourceFilter.h"
#include "mediaruntime/CompressionManagerHandlers.h"

class CAsfFileInputFilters : public CFileInputFilters {
 public:
  using CFileInputFilters::CFileInputFilters;

  // Each of the reader's pins that is wanted: done when it is uncompressed, else a decoder.
  bool ConnectFilters() override;
  // The decoder's output, else the stream's own pin (StreamVideoPin, StreamAudioPin).
  CFilterPin* GetVideoOutPin() override;
  CFilterPin* GetAudioOutPin() override;
  void FillVideoCandidates(CVideoCandidates& list, const GUID& majorType, const GUID& subType,
                           const GUID& formatType) override;
  void FillAudioCandidates(CAudioCandidates& list, const GUID& majorType, const GUID& subType,
                           const GUID& formatType) override;
  // The decoding steps, else the stream's own video pin as it is; true whenever there is a
  // reader.
  bool ReadVideoInfo() override;
  // The decoding steps, else the best format of the stream's own audio pin; false when no
  // audio format was read.
  bool ReadAudioFormat() override;

 protected:
  CFileSourceFilter* MakeSource() override;
  // The source as the reader it always is.
  CWmvFileSourceFilter* GetReader() const { return static_cast<CWmvFileSourceFilter*>(mSource.get()); }
  CFilterPin* ReaderVideoPin() const { return GetReader() ? GetReader()->GetVideoOutPin() : nullptr; }
  CFilterPin* ReaderAudioPin() const { return GetReader() ? GetReader()->GetAudioOutPin() : nullptr; }
  // The pin that delivers the stream when no decoder was attached: the reader's own here.
  virtual CFilterPin* StreamVideoPin() { return ReaderVideoPin(); }
  virtual CFilterPin* StreamAudioPin() { return ReaderAudioPin(); }
};

class CWmvFileInputFilters : public CAsfFileInputFilters {
 public:
  explicit CWmvFileInputFilters(CDirectShowGraph* graph);
  ~CWmvFileInputFilters() override;

  // The source, then both handlers; all must be created.
  bool CreateFilters() override;
  // Video through the ICM handler from the first pin that it takes, audio through the ACM
  // handler from the other pin (or the first that it takes).
  bool ConnectFilters() override;
  // Both handlers, then the decoding set's release.
  void Release() override;
  // The decoding set's disconnection, then both handlers' inputs.
  void Disconnect() override;

  CIcmHandler* GetIcmHandler() const { return mIcmHandler.get(); }
  CAcmHandler* GetAcmHandler() const { return mAcmHandler.get(); }

 protected:
  CFileSourceFilter* MakeSource() override;
  // The handler's output while the handler's input is connected: whichever of the source's pins
  // carried the stream, its figures are read there.
  CFilterPin* StreamVideoPin() override;
  CFilterPin* StreamAudioPin() override;

 private:
  // Connects the first of the pins that the handler takes; that pin, or null.
  static CFilterPin* ConnectHandler(CHandlerFilter& handler, std::initializer_list<CFilterPin*> pins);

  std::unique_ptr<CIcmHandler> mIcmHandler;
  std::unique_ptr<CAcmHandler> mAcmHandler;
};
