#pragma once
// The one place where the data model's settings are copied into the runtime's administrators
// before a graph is built, and where what a probing administrator found out about a file is
// copied back into the model. Each Apply copies a fixed set of values in a fixed order, the larger
// ones made of the smaller; nothing is checked here (the model's setters and the administrators'
// Create do that). The argument order gives the direction: model first, model to administrator;
// administrator first, administrator to model.
class CAudioCaptureSetting2;
class CAudioCdBatch;
class CAudioCdConverterAdministrator;
class CAudioCdPlaybackAdministrator;
class CAudioCdReader;
class CAudioCdTrack;
class CAudioCodec;
class CAudioConverterAdministrator;
class CAudioInfo;
class CAudioInput;
class CAudioBatch;
class CAudioReader;
class CAudioRecordingAdministrator;
class CAudioSource;
class CAudioType;
class CAudioWriter;
class CAudioWriterAdministrator;
class CConvertVideo;
class CDuration;
class CFilePlaybackAdministrator;
class CPersistFile;
class CScreenCaptureAdministrator;
class CScreenInput;
class CScreenRecorderSetting;
class CSlideShow;
class CSlideShowPlaybackAdministrator;
class CSlideShowVideoWriterAdministrator;
class CVideoBatch;
class CVideoCodec;
class CVideoConverterAdministrator;
class CVideoInfo;
class CVideoInput;
class CVideoOutput;
class CVideoType;
class CVideoWriterAdministrator;
class CWmCodec;
class CString;

class UDirectShowBridge {
 public:
  UDirectShowBridge() = delete;

  // Output settings.
  // The output path.
  static void Apply(const CPersistFile& file, CAudioWriterAdministrator& writer);
  // Compressor, use-original, rate, channels, bits, bitrate.
  static void Apply(const CAudioCodec& codec, CAudioWriterAdministrator& writer);
  static void Apply(const CWmCodec& codec, CAudioWriterAdministrator& writer);
  // Compressor and quality.
  static void Apply(const CVideoCodec& codec, CVideoWriterAdministrator& writer);
  // Size, rate, output aspect ratio and scaling.
  static void Apply(const CVideoOutput& output, CVideoWriterAdministrator& writer);
  // The container, then the audio codec and the Windows Media codec.
  static void Apply(const CAudioType& type, CAudioWriterAdministrator& writer);
  // As the audio type, then the video codec and the video output.
  static void Apply(const CVideoType& type, CVideoWriterAdministrator& writer);
  // The writer's type, then its output file.
  static void Apply(const CAudioWriter& settings, CAudioWriterAdministrator& writer);
  static void Apply(const CAudioWriter& settings, CVideoWriterAdministrator& writer);

  // Inputs and jobs.
  static void Apply(const CAudioInput& input, CAudioConverterAdministrator& converter);
  static void Apply(const CVideoInput& input, CVideoConverterAdministrator& converter);
  // The input file, then the reader's input.
  static void Apply(const CAudioReader& reader, CAudioConverterAdministrator& converter);
  static void Apply(const CAudioReader& reader, CVideoConverterAdministrator& converter);
  // The list's output settings and its timecode regulation.
  static void Apply(const CVideoBatch& batch, CVideoConverterAdministrator& converter);
  // The list, the item, then the output path (GetOutputPath).
  static void Apply(const CVideoBatch& batch, const CAudioReader& item, CVideoConverterAdministrator& converter);
  static void Apply(const CAudioBatch& batch, const CAudioReader& item, CAudioConverterAdministrator& converter);
  // The job's output settings, its timecode regulation, its input file and input.
  static void Apply(const CConvertVideo& job, CVideoConverterAdministrator& converter);
  // The job, then its time range as the trim.
  static void Apply(const CConvertVideo& job, const CDuration& range, CVideoConverterAdministrator& converter);
  static void Apply(unsigned char adapter, unsigned char scsi, CAudioCdConverterAdministrator& converter);
  static void Apply(const CAudioCdBatch& batch, CAudioCdConverterAdministrator& converter);
  static void Apply(const CAudioCdTrack& track, CAudioCdConverterAdministrator& converter);
  static void Apply(const CAudioCdReader& reader, CAudioCdConverterAdministrator& converter);
  static void Apply(const CAudioCdBatch& batch, const CAudioCdReader& reader, CAudioCdConverterAdministrator& converter);

  // Recording.
  static void Apply(const CAudioSource& source, CAudioRecordingAdministrator& recorder);
  static void Apply(const CAudioCaptureSetting2& settings, CAudioRecordingAdministrator& recorder);
  // The screen: what is captured (mode, rectangle, window, cursor, sound), the sound's device,
  // then the writer's settings, the encoder's block size and the capture's own frame rate.
  static void Apply(const CScreenInput& input, CScreenCaptureAdministrator& recorder);
  static void Apply(const CAudioSource& source, CScreenCaptureAdministrator& recorder);
  static void Apply(const CScreenRecorderSetting& settings, CScreenCaptureAdministrator& recorder);

  // Slide shows: the frame size, the slides in order (those without a picture left out) and the
  // soundtrack (the job's input file, its container and audio type). The player shows the
  // slides at the output's size; the writer at it for AVI, else at 640 x 480, with the show's
  // length (the slides', or the soundtrack's when longer) and the writer's settings.
  static void Apply(const CSlideShow& show, CSlideShowPlaybackAdministrator& player);
  static void Apply(const CSlideShow& show, CSlideShowVideoWriterAdministrator& writer);

  // What a probe found, into the model (the model's setters notify as usual).
  static void Apply(CFilePlaybackAdministrator& probe, CAudioInfo& info);
  static void Apply(CFilePlaybackAdministrator& probe, CVideoInfo& info);
  static void Apply(CFilePlaybackAdministrator& probe, CAudioInput& input);
  static void Apply(CFilePlaybackAdministrator& probe, CVideoInput& input);
  static void Apply(CFilePlaybackAdministrator& probe, CAudioReader& reader);

  // A list item to play; without its video when `audioOnly`.
  static void Apply(const CAudioReader& reader, CFilePlaybackAdministrator& player, bool audioOnly);
  // A CD track to play.
  static void Apply(CAudioCdPlaybackAdministrator& player, const CAudioCdReader& reader);

  // Where a list item is written: the list's output folder followed by the last component of
  // the item's output name, so that no name a list file holds ("../x", "/x") writes outside the
  // folder.
  static CString GetOutputPath(const CAudioWriter& list, const CPersistFile& itemOutput);
  // The file name inside the job's output folder; a folder given without its final '/' gets one,
  // and an empty folder leaves the name alone.
  static CString GetOutputPath(const CAudioWriter& job, const char* fileName);
};
