/*
 * Copies settings and jobs from the data objects into the administrators that play, convert and
 * record, and copies what a probe found back into the data objects. The Apply overloads build on
 * each other: one for a whole job calls those for its output settings, its input and its codecs,
 * down to plain setter calls. The static types of both arguments choose the overload, so the casts
 * decide which part is copied. Where two steps set the same property the later one wins, so batch
 * settings go in before those of the single item.
 */
#include "mediaui/UDirectShowBridge.h"

#include <algorithm>

#include "mediadata/CAudioBatch.h"
#include "mediadata/CAudioCaptureSetting2.h"
#include "mediadata/CAudioCdBatch.h"
#include "mediadata/CAudioCdReader.h"
#include "mediadata/CConvertVideo.h"
#include "mediadata/CDuration.h"
#include "mediadata/CScreenRecorderSetting.h"
#include "mediadata/CSlideShow.h"
#include "mediadata/CVideoBatch.h"
#include "mediaruntime/CAudioCdConverterAdministrator.h"
#include "mediaruntime/CAudioCdPlaybackAdministrator.h"
#include "mediaruntime/CAudioConverterAdministrator.h"
#include "mediaruntime/CAudioRecordingAdministrator.h"
#include "mediaruntime/CFilePlaybackAdministrator.h"
#include "mediaruntime/CScreenCaptureAdministrator.h"
#include "mediaruntime/CSlideShowPlaybackAdministrator.h"
#include "mediaruntime/CSlideShowVideoWriterAdministrator.h"
#include "mediaruntime/CVideoConverterAdministrator.h"
#include "mediaruntime/UFilterUtils.h"

CString UDirectShowBridge::GetOutputPath(const CAudioWriter& list, const CPersistFile& itemOutput) {
  const CString name = itemOutput.GetFileNameOnly();
  // The batch gives the folder and the item only its file name. A name of "." or ".." is replaced
  // by an empty one, so the result is then the folder with its closing slash.
  return GetOutputPath(list, name == "." || name == ".." ? "" : static_cast<const char*>(name));
}

CString UDirectShowBridge::GetOutputPath(const CAudioWriter& job, const char* fileName) {
  CString folder = job.GetOutputFile().GetFilePath();
  // Adds the separator only where it is missing: "out" and "out/" both give "out/a.wma" for
  // "a.wma". An empty folder stays empty, so the result is the bare name and not a path from the
  // root.
  if (!folder.IsEmpty() && folder.Right(1) != "/") folder += "/";
  return folder + fileName;
}

namespace {

// The sound recorders' capture device, its input and its gain.
template <class Recorder>
void ApplySource(const CAudioSource& source, Recorder& recorder) {
  // A template because the audio and the screen recorder take the same three calls; the two Apply
  // overloads for CAudioSource both end here.
  recorder.SetAudioSource(source.GetDevice());
  recorder.SetAudioConnector(source.GetConnector());
  recorder.SetVolume(source.GetAutoVolume(), source.GetVolume());
}

// The show's slides at the frame size and its soundtrack into the two handler parts.
void ApplySlideShow(const CSlideShow& show, USHORT width, USHORT height, CSlideShowHandler& slides,
                    CAudioFileHandler& soundtrack) {
  slides.SetSlideWidth(width);
  slides.SetSlideHeight(height);
  for (int i = 0; i < show.GetSlideCount(); ++i) {
    const CSlideInfo* slide = show.GetSlide(i);
    const CString& picture = slide->GetImageFile().GetFilePath();
    // Slides without a picture path are left out, so the handler can receive fewer slides than
    // GetSlideCount returns.
    if (!picture.IsEmpty()) slides.AddSlide(picture, slide->GetAspectRatio(), slide->GetDuration());
  }
  soundtrack.SetAudioFile(show.GetInputFile().GetFilePath());
  soundtrack.SetAudioFileSplitterType(show.GetVideoInput().GetSplitterType());
  soundtrack.SetAudioFileAudioType(show.GetVideoInput().GetAudioInfo().GetAudioType());
}

}  // namespace

// Output settings

void UDirectShowBridge::Apply(const CPersistFile& file, CAudioWriterAdministrator& writer) {
  writer.SetFilePath(file.GetFilePath());
}

void UDirectShowBridge::Apply(const CAudioCodec& codec, CAudioWriterAdministrator& writer) {
  writer.SetAudioCodecDisplayName(codec.GetDisplayName());
  writer.SetUseOriginal(codec.GetKeepInfo());
  writer.SetSampleRate(codec.GetSampleRate());
  writer.SetChannelCount(codec.GetChannelCount());
  writer.SetBitsPerSample(codec.GetBitsPerSample());
  writer.SetAudioBitrate(codec.GetBitrate());
}

void UDirectShowBridge::Apply(const CWmCodec& codec, CAudioWriterAdministrator& writer) {
  writer.SetProfile(codec.GetProfile());
}

void UDirectShowBridge::Apply(const CVideoCodec& codec, CVideoWriterAdministrator& writer) {
  writer.SetVideoCodecDisplayName(codec.GetDisplayName());
  writer.SetQuality(codec.GetQuality());
}

void UDirectShowBridge::Apply(const CVideoOutput& output, CVideoWriterAdministrator& writer) {
  // The keep flags and the explicit values are both handed over, here and for the frame rate;
  // nothing on this side chooses between them.
  writer.SetUseInputSize(output.GetKeepSize());
  writer.SetWidth(output.GetWidth());
  writer.SetHeight(output.GetHeight());
  writer.SetUseInputFrameRate(output.GetKeepFrameRate());
  writer.SetFrameRate(output.GetFrameRate());
  writer.SetOutputAspectRatio(output.GetAspectRatio());
  writer.SetScaling(output.GetScaling());
}

void UDirectShowBridge::Apply(const CAudioType& type, CAudioWriterAdministrator& writer) {
  writer.SetSplitterType(type.GetSplitterType());
  // Both codec descriptions are copied whatever the splitter type is, so the writer holds the two
  // side by side.
  Apply(type.GetAudioCodec(), writer);
  Apply(type.GetWmCodec(), writer);
}

void UDirectShowBridge::Apply(const CVideoType& type, CVideoWriterAdministrator& writer) {
  // The casts select the audio overload, which copies the splitter type and the audio codecs.
  // Without them the call would match this very overload and recurse without end.
  Apply(static_cast<const CAudioType&>(type), static_cast<CAudioWriterAdministrator&>(writer));
  Apply(type.GetVideoCodec(), writer);
  Apply(type.GetVideoOutput(), writer);
}

void UDirectShowBridge::Apply(const CAudioWriter& settings, CAudioWriterAdministrator& writer) {
  Apply(settings.GetAudioType(), writer);
  Apply(settings.GetOutputFile(), writer);
}

void UDirectShowBridge::Apply(const CAudioWriter& settings, CVideoWriterAdministrator& writer) {
  // Differs from the overload above in taking the video type instead of the audio type. A caller
  // holding a video writer must therefore pass it as CVideoWriterAdministrator, or the video codec
  // and frame settings are not copied.
  Apply(settings.GetVideoType(), writer);
  Apply(settings.GetOutputFile(), static_cast<CAudioWriterAdministrator&>(writer));
}

// Inputs and jobs

void UDirectShowBridge::Apply(const CAudioInput& input, CAudioConverterAdministrator& converter) {
  converter.SetInputSplitterType(input.GetSplitterType());
  converter.SetInputAudioType(input.GetAudioInfo().GetAudioType());
  converter.SetInputDuration(input.GetDuration());
}

void UDirectShowBridge::Apply(const CVideoInput& input, CVideoConverterAdministrator& converter) {
  const CVideoInfo& video = input.GetVideoInfo();
  converter.SetInputSplitterType(input.GetSplitterType());
  converter.SetInputVideoType(video.GetVideoType());
  converter.SetInputAudioType(input.GetAudioInfo().GetAudioType());
  converter.SetInputDuration(input.GetDuration());
  converter.SetInputAspectRatio(video.GetAspectRatio());
  converter.SetInputWidth(video.GetWidth());
  converter.SetInputHeight(video.GetHeight());
  converter.SetInputFrameRate(video.GetFrameRate());
}

void UDirectShowBridge::Apply(const CAudioReader& reader, CAudioConverterAdministrator& converter) {
  converter.SetInputFile(reader.GetInputFile().GetFilePath());
  Apply(static_cast<const CAudioInput&>(reader.GetVideoInput()), converter);
}

void UDirectShowBridge::Apply(const CAudioReader& reader, CVideoConverterAdministrator& converter) {
  converter.SetInputFile(reader.GetInputFile().GetFilePath());
  Apply(reader.GetVideoInput(), converter);
}

void UDirectShowBridge::Apply(const CVideoBatch& batch, CVideoConverterAdministrator& converter) {
  // Both casts are needed: they lead to the overload for a writer's settings with a video writer,
  // whereas the uncast arguments would call this function again. That overload also sets the file
  // path to the batch's own output path.
  Apply(static_cast<const CAudioWriter&>(batch), static_cast<CVideoWriterAdministrator&>(converter));
  converter.SetRegulateTimecode(batch.GetVideoType().GetVideoOutput().GetRegulateTimecode());
}

void UDirectShowBridge::Apply(const CVideoBatch& batch, const CAudioReader& item, CVideoConverterAdministrator& converter) {
  Apply(batch, converter);
  Apply(item, converter);
  // Has to follow the batch settings, which have just set the path to the batch's output folder;
  // this replaces it with the item's own file in that folder.
  converter.SetFilePath(GetOutputPath(batch, item.GetOutputFile()));
}

void UDirectShowBridge::Apply(const CAudioBatch& batch, const CAudioReader& item, CAudioConverterAdministrator& converter) {
  // The cast to CAudioWriterAdministrator picks the overload that reads the audio type. The output
  // path it sets is replaced by the item's path at the end.
  Apply(static_cast<const CAudioWriter&>(batch), static_cast<CAudioWriterAdministrator&>(converter));
  Apply(item, converter);
  converter.SetFilePath(GetOutputPath(batch, item.GetOutputFile()));
}

void UDirectShowBridge::Apply(const CConvertVideo& job, CVideoConverterAdministrator& converter) {
  // A single job's output path is used as it stands, with no folder and item name to join as in a
  // batch.
  Apply(static_cast<const CAudioWriter&>(job), static_cast<CVideoWriterAdministrator&>(converter));
  converter.SetRegulateTimecode(job.GetVideoType().GetVideoOutput().GetRegulateTimecode());
  converter.SetInputFile(job.GetInputFile().GetFilePath());
  Apply(job.GetVideoInput(), converter);
}

void UDirectShowBridge::Apply(const CConvertVideo& job, const CDuration& range, CVideoConverterAdministrator& converter) {
  Apply(job, converter);
  converter.Trim(range.GetStart(), range.GetEnd());
}

void UDirectShowBridge::Apply(unsigned char adapter, unsigned char scsi, CAudioCdConverterAdministrator& converter) {
  converter.SetAdapterId(adapter);
  converter.SetScsiId(scsi);
}

void UDirectShowBridge::Apply(const CAudioCdBatch& batch, CAudioCdConverterAdministrator& converter) {
  // Sets the batch's output path as the file path, so a caller converting one track must set the
  // track's own path afterwards.
  Apply(static_cast<const CAudioWriter&>(batch), static_cast<CAudioWriterAdministrator&>(converter));
}

void UDirectShowBridge::Apply(const CAudioCdTrack& track, CAudioCdConverterAdministrator& converter) {
  converter.SetTrackNumber(track.GetTrackNumber());
  converter.SetInputDuration(track.GetDuration());
}

void UDirectShowBridge::Apply(const CAudioCdReader& reader, CAudioCdConverterAdministrator& converter) {
  Apply(reader.GetAudioCdTrack(), converter);
}

void UDirectShowBridge::Apply(const CAudioCdBatch& batch, const CAudioCdReader& reader,
                              CAudioCdConverterAdministrator& converter) {
  Apply(batch, converter);
  Apply(reader, converter);
  // Comes last for the same reason as in the other batches: the batch settings have already
  // written the folder as the file path.
  converter.SetFilePath(GetOutputPath(batch, reader.GetOutputFile()));
}

// Recording

void UDirectShowBridge::Apply(const CAudioSource& source, CAudioRecordingAdministrator& recorder) {
  ApplySource(source, recorder);
}

void UDirectShowBridge::Apply(const CAudioCaptureSetting2& settings, CAudioRecordingAdministrator& recorder) {
  // The casts keep the call from matching this overload again and copy the audio type and output
  // file; the capture device follows separately.
  Apply(static_cast<const CAudioWriter&>(settings), static_cast<CAudioWriterAdministrator&>(recorder));
  Apply(settings.GetAudioSource(), recorder);
}

void UDirectShowBridge::Apply(const CScreenInput& input, CScreenCaptureAdministrator& recorder) {
  recorder.SetCapture(input.GetCapture());
  recorder.SetCaptureX(input.GetX());
  recorder.SetCaptureY(input.GetY());
  recorder.SetCaptureWidth(input.GetWidth());
  recorder.SetCaptureHeight(input.GetHeight());
  recorder.SetWindow(input.GetWindow());
  recorder.SetCaptureCursor(input.GetCaptureCursor());
  recorder.SetCaptureAudio(input.GetCaptureAudio());
}

void UDirectShowBridge::Apply(const CAudioSource& source, CScreenCaptureAdministrator& recorder) {
  ApplySource(source, recorder);
}

void UDirectShowBridge::Apply(const CScreenRecorderSetting& settings, CScreenCaptureAdministrator& recorder) {
  Apply(settings.GetScreenInput(), recorder);
  Apply(settings.GetAudioSource(), recorder);
  Apply(static_cast<const CAudioWriter&>(settings), static_cast<CVideoWriterAdministrator&>(recorder));
  // The block size depends on the video codec, which is looked up by its display name.
  recorder.SetBlockSize(UFilterUtils::GetVideoEncoderBlockSize(settings.GetVideoType().GetVideoCodec().GetDisplayName()));
  // Must come after the writer's settings, because copying the video output sets this flag from
  // GetKeepFrameRate. Set earlier, it would be overwritten whenever the settings do not keep the
  // frame rate.
  recorder.SetUseInputFrameRate(true);
}

// What a probe found

void UDirectShowBridge::Apply(CFilePlaybackAdministrator& probe, CAudioInfo& info) {
  info.SetAudioType(probe.GetAudioType());
  info.SetSampleRate(probe.GetSampleRate());
  info.SetChannelCount(probe.GetChannelCount());
  info.SetBitsPerSample(probe.GetBitsPerSample());
}

void UDirectShowBridge::Apply(CFilePlaybackAdministrator& probe, CVideoInfo& info) {
  info.SetVideoType(probe.GetVideoType());
  info.SetWidth(probe.GetWidth());
  info.SetHeight(probe.GetHeight());
  info.SetFrameRate(probe.GetFrameRate());
  info.SetAspectRatio(probe.GetAspectRatio());
}

void UDirectShowBridge::Apply(CFilePlaybackAdministrator& probe, CAudioInput& input) {
  input.SetSplitterType(probe.GetSplitterType());
  input.SetDuration(probe.GetDuration());
  Apply(probe, input.GetAudioInfo());
}

void UDirectShowBridge::Apply(CFilePlaybackAdministrator& probe, CVideoInput& input) {
  // The cast reaches the audio part, which fills the splitter type, duration and audio details;
  // uncast, the call would repeat itself endlessly.
  Apply(probe, static_cast<CAudioInput&>(input));
  Apply(probe, input.GetVideoInfo());
}

void UDirectShowBridge::Apply(CFilePlaybackAdministrator& probe, CAudioReader& reader) {
  reader.GetInputFile().SetFilePath(probe.GetFilePath());
  Apply(probe, reader.GetVideoInput());
}

void UDirectShowBridge::Apply(const CAudioReader& reader, CFilePlaybackAdministrator& player, bool audioOnly) {
  const CVideoInput& input = reader.GetVideoInput();
  player.SetFilePath(reader.GetInputFile().GetFilePath());
  player.SetSplitterType(input.GetSplitterType());
  // For sound alone the video type is replaced by kVideoNone in the player only; the reader keeps
  // the type it holds.
  player.SetVideoType(audioOnly ? kVideoNone : input.GetVideoInfo().GetVideoType());
  player.SetAudioType(input.GetAudioInfo().GetAudioType());
}

void UDirectShowBridge::Apply(CAudioCdPlaybackAdministrator& player, const CAudioCdReader& reader) {
  // The destination is the first argument here, unlike in the other overloads, and the track
  // number is all that is copied.
  player.SetTrackNumber(reader.GetAudioCdTrack().GetTrackNumber());
}

// Slide shows

void UDirectShowBridge::Apply(const CSlideShow& show, CSlideShowPlaybackAdministrator& player) {
  const CVideoOutput& output = show.GetVideoType().GetVideoOutput();
  // The player is passed twice because it serves as both the slide handler and the soundtrack
  // handler.
  ApplySlideShow(show, output.GetWidth(), output.GetHeight(), player, player);
}

void UDirectShowBridge::Apply(const CSlideShow& show, CSlideShowVideoWriterAdministrator& writer) {
  const CVideoOutput& output = show.GetVideoType().GetVideoOutput();
  const bool avi = show.GetVideoType().GetSplitterType() == kSplitterAvi;
  // Only AVI output takes the slide size from the settings; with other splitter types the slides
  // are set to 640 x 480.
  ApplySlideShow(show, avi ? output.GetWidth() : 640, avi ? output.GetHeight() : 480, writer, writer);
  // The longer of pictures and soundtrack sets the duration: 10 slides of 5 with a soundtrack of
  // 42 give 50, and with a soundtrack of 60 they give 60.
  writer.SetInputDuration(std::max(show.GetSlideDuration() * show.GetSlideCount(), show.GetVideoInput().GetDuration()));
  Apply(static_cast<const CAudioWriter&>(show), static_cast<CVideoWriterAdministrator&>(writer));
}
