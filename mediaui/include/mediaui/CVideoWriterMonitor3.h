#pragma once
// Keeps the video side of output settings writable: the output file's extension follows the
// container, the compressor is one that an AVI file can hold, the frame size is a multiple of the
// compressor's block size and a DV compressor gets a DV frame rate. Every correction goes through
// the model's setters. The monitor owns nothing it watches.
#include "mediadata/CModelMonitor.h"
#include "mediadata/CVideoType.h"
#include "mfc/CString.h"

class CPersistFile;
class CVideoCompressor;
class CVideoInput;

class CVideoWriterMonitor3 : public CModelMonitor {
 public:
  CVideoWriterMonitor3() = default;
  CVideoWriterMonitor3(const CVideoWriterMonitor3&) = delete;
  CVideoWriterMonitor3& operator=(const CVideoWriterMonitor3&) = delete;

  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;
  // Listens to the type, its codec and its output instead of the old ones, then Update.
  virtual void SetMedia(CVideoType* media);
  // The output file whose extension follows the container; no correction now.
  void SetFile(CPersistFile* file);
  // Each listens instead of the old one and corrects what depends on it now.
  void SetVideoCodec(CVideoCodec* codec);
  void SetVideoOutput(CVideoOutput* output);
  // Read only by the target size.
  void SetVideoInput(CVideoInput* input) { mVideoInput = input; }

  // The catalogue's compressor named by the codec; null without catalogue, codec or compressor.
  CVideoCompressor* GetCompressor() const;
  bool IsDv() const;
  // The input's size when the output keeps it, else the output's; 0 without input or output.
  unsigned short GetTargetWidth() const;
  unsigned short GetTargetHeight() const;
  // "avi", "wmv", "wav", "mov", "mpg" for the MPEG containers; "" for no media or another one.
  CString GetFileExtension() const;

  virtual void Update() { UpdateFile(); }
  void UpdateFile();
  // An AVI-capable compressor: the codec's own, the one of its stored type, MJPEG, or the first.
  void UpdateVideoCodec();
  void UpdateVideoOutputPerDisplayName();
  void UpdateVideoOutputPerWidth() { UpdateVideoOutputPerDisplayName(); }
  void UpdateVideoOutputPerFrameRate();
  void UpdateVideoOutputPerKeepFrameRate();

 protected:
  void Forget(const CBroadcaster* gone) override;

 private:
  CVideoInput* mVideoInput = nullptr;
  CWatchedPointer<CVideoType> mMedia;
  CWatchedPointer<CPersistFile> mFile;
  CWatchedPointer<CVideoCodec> mVideoCodec;
  CWatchedPointer<CVideoOutput> mVideoOutput;
};
