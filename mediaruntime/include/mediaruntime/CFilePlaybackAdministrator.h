#pragma once
// Plays one media file to the screen and the sound card, and is the system's file probe: after
// Create it tells which container opened the file, which decoders were found, whether video and
// audio are usable, and the file's duration, picture and sound figures. Without a container type
// it tries the containers worth trying for the file's extension until one opens it.
//
// Every failure to open makes Create false and leaves no graph; the player prompts nothing of
// its own. The types and flags are meaningful after a successful Create only. UI thread only.
#include <vector>

#include "mediaruntime/CDirectShowAdministrator.h"
#include "mediatypes/MediaTypes.h"
#include "mfc/CString.h"

class CFileInputFilters;

class CFilePlaybackAdministrator : public CDirectShowAdministrator {
 public:
  CFilePlaybackAdministrator() = default;

  virtual void SetFilePath(const char* path) { mFilePath = path; }
  // 0 chooses by extension; after a successful open, the type that opened the file.
  virtual void SetSplitterType(ESplitterType type) { mSplitterType = type; }
  // Replaced by the types found when the file opens.
  virtual void SetVideoType(EVideoType type) { mVideoType = type; }
  virtual void SetAudioType(EAudioType type) { mAudioType = type; }
  // A stream not wanted is neither decoded nor connected.
  virtual void SetWantVideo(bool want) { mWantVideo = want; }
  virtual void SetWantAudio(bool want) { mWantAudio = want; }

  const CString& GetFilePath() const { return mFilePath; }
  ESplitterType GetSplitterType() const { return mSplitterType; }
  // The found type when the file has that stream, else 1 (none).
  EVideoType GetVideoType() const { return mHasVideo ? mVideoType : kVideoNone; }
  EAudioType GetAudioType() const { return mHasAudio ? mAudioType : kAudioNone; }
  bool HasVideo() const { return mHasVideo; }
  bool HasAudio() const { return mHasAudio; }
  // The graph's duration in seconds; 0 without a graph or when it cannot tell.
  double GetDuration();
  // What the input set read from its decoders' types; 0 without an input set.
  USHORT GetWidth() const;
  USHORT GetHeight() const;
  double GetFrameRate() const;
  double GetAspectRatio() const;
  ULONG GetSampleRate() const;
  USHORT GetChannelCount() const;
  USHORT GetBitsPerSample() const;
  // The text after the last dot of the file name (not of a folder); empty without one.
  CString GetFileExtension() const;
  // The containers tried, in order, for a file with this extension (any case).
  static std::vector<ESplitterType> GetBestFitOrder(const char* extension);

  // The file's container when one is set, else the best fit; then the has-video and has-audio
  // flags. False for an empty path or a file no container opens.
  bool CreateInputFilters() override;
  // The container's input set, tried on the file (TestFileInputFilters); false for a type
  // without a file input set.
  virtual bool CreateFileInput(ESplitterType type);
  // The types in order; the first that opens the file becomes the container type.
  bool CreateFileInput(const std::vector<ESplitterType>& types);
  // CreateFileInput over GetBestFitOrder of the file's extension.
  bool CreateBestFitFileInput();
  // Creates the input set with the wanted streams and the path, taking the types it found; a
  // set that fails is released and deleted. False without a set.
  bool TestFileInputFilters();
  // The playback set: the video and audio renderers.
  bool CreateOutputFilters() override;
  // The input set's wanted pins only (null for a stream not wanted) to the output set.
  bool ConnectFilters() override;

 protected:
  // The input set made by CreateFileInput, or null.
  CFileInputFilters* GetFileInput() const;

 private:
  CString mFilePath;
  ESplitterType mSplitterType = kSplitterAuto;
  EVideoType mVideoType = kVideoAuto;
  EAudioType mAudioType = kAudioAuto;
  bool mWantVideo = true;
  bool mWantAudio = true;
  bool mHasVideo = false;
  bool mHasAudio = false;
};
