/*
 * Keeps a video output's settings consistent while the user or a loaded file changes them. Respond
 * sorts broadcasts by sender and code and runs the matching Update method: the output type drives
 * the file extension, the codec name drives the compressor, and the compressor drives frame size
 * and rate. The codec is settled before the output, because the output rules are read from the
 * compressor the codec names. SetMedia attaches the media together with its codec and output,
 * while the file is attached separately.
 */
#include "mediaui/CVideoWriterMonitor3.h"

#include "mediadata/CPersistFile.h"
#include "mediadata/CVideoInput.h"
#include "mediaruntime/CDirectShowSystem.h"

namespace {

// The compressor of that name when an AVI file can hold what it makes; else null.
CVideoCompressor* AviCompressor(CDirectShowSystem& system, const char* name) {
  CVideoCompressor* compressor = system.FindVideoCompressor(name);
  return compressor && compressor->GetMuxSupport(kSplitterAvi) == kMuxSupported ? compressor : nullptr;
}

// The DV rate nearest the given one: NTSC's above 27.5 frames per second, else PAL's.
double DvFrameRate(double rate) { return rate > 27.5 ? 29.97 : 25.0; }

// Gives the next multiple of block, which must not be zero. With a block of 16, 720 stays 720 (735
// / 16 = 45) and 486 becomes 496 (501 / 16 = 31).
unsigned short RoundUp(unsigned short size, unsigned short block) {
  return static_cast<unsigned short>((size + block - 1) / block * block);
}

}  // namespace

bool CVideoWriterMonitor3::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  const bool fromCodec = mVideoCodec.IsSentBy(sender);
  const bool fromOutput = mVideoOutput.IsSentBy(sender);
  // A change of the whole object can alter several values at once, so the codec is corrected first
  // and the output is then fitted to the compressor that results.
  if (code == kObjectChangedCode && (fromCodec || fromOutput)) {
    // Loaded settings may name a compressor this machine lacks.
    UpdateVideoCodec();
    UpdateVideoOutputPerDisplayName();
    return true;
  }
  if (code == kVideoCodecDisplayNameCode && fromCodec) {
    UpdateVideoOutputPerDisplayName();
    return true;
  }
  if (code == kMediaInfoSplitterTypeCode && mMedia.IsSentBy(sender)) {
    UpdateFile();
    return true;
  }
  // Unlike the cases above, these do not return: the base class still gets to see the output's
  // broadcasts.
  if (fromOutput) {
    if (code == kImageInfoWidthCode || code == kImageInfoHeightCode || code == kVideoOutputKeepSizeCode)
      UpdateVideoOutputPerWidth();
    else if (code == kVideoInfoFrameRateCode)
      UpdateVideoOutputPerFrameRate();
    else if (code == kVideoOutputKeepFrameRateCode)
      UpdateVideoOutputPerKeepFrameRate();
  }
  return CModelMonitor::Respond(code, sender, value1, value2);
}

void CVideoWriterMonitor3::SetMedia(CVideoType* media) {
  // Nothing below runs when Set returns false. A null media detaches the codec and the output as
  // well.
  if (!mMedia.Set(*this, media)) return;
  SetVideoCodec(media ? &media->GetVideoCodec() : nullptr);
  SetVideoOutput(media ? &media->GetVideoOutput() : nullptr);
  Update();
}

void CVideoWriterMonitor3::SetFile(CPersistFile* file) { mFile.Set(*this, file); }

void CVideoWriterMonitor3::SetVideoCodec(CVideoCodec* codec) {
  if (!mVideoCodec.Set(*this, codec)) return;
  UpdateVideoCodec();
  UpdateVideoOutputPerDisplayName();
}

void CVideoWriterMonitor3::SetVideoOutput(CVideoOutput* output) {
  if (!mVideoOutput.Set(*this, output)) return;
  UpdateVideoOutputPerDisplayName();
}

// Looked up by name at each call, so the answer follows the codec's current name; null without a
// system or a codec.
CVideoCompressor* CVideoWriterMonitor3::GetCompressor() const {
  CDirectShowSystem* system = CDirectShowSystem::sSystem;
  const CVideoCodec* codec = mVideoCodec.Get();
  return system && codec ? system->FindVideoCompressor(codec->GetDisplayName()) : nullptr;
}

bool CVideoWriterMonitor3::IsDv() const {
  const CVideoCompressor* compressor = GetCompressor();
  return compressor && compressor->GetIsDv();
}

unsigned short CVideoWriterMonitor3::GetTargetWidth() const {
  const CVideoOutput* output = mVideoOutput.Get();
  // Zero stands for an unknown size, when the input or the output is missing.
  if (!mVideoInput || !output) return 0;
  return output->GetKeepSize() ? mVideoInput->GetVideoInfo().GetWidth() : output->GetWidth();
}

unsigned short CVideoWriterMonitor3::GetTargetHeight() const {
  const CVideoOutput* output = mVideoOutput.Get();
  if (!mVideoInput || !output) return 0;
  return output->GetKeepSize() ? mVideoInput->GetVideoInfo().GetHeight() : output->GetHeight();
}

CString CVideoWriterMonitor3::GetFileExtension() const {
  const CVideoType* media = mMedia.Get();
  // A missing media is treated as kSplitterAuto, which falls to the default and gives an empty
  // extension.
  switch (media ? media->GetSplitterType() : kSplitterAuto) {
    case kSplitterAvi:
      return "avi";
    case kSplitterWindowsMedia:
      return "wmv";
    case kSplitterWav:
      return "wav";
    case kSplitterQuickTime:
      return "mov";
    case kSplitterMpeg1:
    case kSplitterMpeg2:
      return "mpg";
    default:
      return "";
  }
}

void CVideoWriterMonitor3::UpdateFile() {
  if (CPersistFile* file = mFile.Get()) file->ReplaceExtension(GetFileExtension());
}

void CVideoWriterMonitor3::UpdateVideoCodec() {
  CDirectShowSystem* system = CDirectShowSystem::sSystem;
  CVideoCodec* codec = mVideoCodec.Get();
  // A compressor that AVI supports is left alone, so the user's choice survives repeated calls.
  if (!system || !codec || AviCompressor(*system, codec->GetDisplayName())) return;
  // The replacement is sought in steps: a codec for the stored video type, then Motion JPEG if
  // that finds no name, then whatever the system offers for AVI. If all of them fail, the old name
  // stays.
  CString name = system->FindVideoCodec(codec->GetTempVideoType());
  if (name.IsEmpty()) name = system->FindVideoCodec(kVideoMjpeg);
  CVideoCompressor* chosen = name.IsEmpty() ? nullptr : AviCompressor(*system, name);
  if (!chosen) chosen = system->FindVideoCompressor(kSplitterAvi);
  if (chosen) codec->SetDisplayName(chosen->GetDisplayName());
}

void CVideoWriterMonitor3::UpdateVideoOutputPerDisplayName() {
  CVideoOutput* output = mVideoOutput.Get();
  const CVideoCompressor* compressor = GetCompressor();
  if (!output || !compressor) return;
  // DV fixes the rate, so keeping the input's rate is switched off. DvFrameRate maps 29.97 and
  // 25.0 to themselves, and a second pass therefore changes nothing. The block size is not applied
  // to DV.
  if (compressor->GetIsDv()) {
    output->SetKeepFrameRate(false);
    output->SetFrameRate(DvFrameRate(output->GetFrameRate()));
    return;
  }
  const unsigned short block = compressor->GetBlockSize();
  if (block == 0) return;
  const unsigned short width = RoundUp(output->GetWidth(), block);
  const unsigned short height = RoundUp(output->GetHeight(), block);
  // Returning here leaves the keep-size setting on when the stored size already fits. Only a
  // corrected size has to switch it off, since GetTargetWidth and GetTargetHeight would otherwise
  // ignore it.
  if (width == output->GetWidth() && height == output->GetHeight()) return;
  output->SetKeepSize(false);
  output->SetWidth(width);
  output->SetHeight(height);
}

void CVideoWriterMonitor3::UpdateVideoOutputPerFrameRate() {
  if (CVideoOutput* output = mVideoOutput.Get(); output && IsDv())
    output->SetFrameRate(DvFrameRate(output->GetFrameRate()));
}

void CVideoWriterMonitor3::UpdateVideoOutputPerKeepFrameRate() {
  if (CVideoOutput* output = mVideoOutput.Get(); output && IsDv()) output->SetKeepFrameRate(false);
}

// Each holder is told, because the object that is going away may be held by any of the four.
void CVideoWriterMonitor3::Forget(const CBroadcaster* gone) {
  mMedia.Forget(gone);
  mFile.Forget(gone);
  mVideoCodec.Forget(gone);
  mVideoOutput.Forget(gone);
}
