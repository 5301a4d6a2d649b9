#pragma once
// A preview of one input file: the file bound to it is probed with the panel's own adjusted
// player, what the probe found goes into the bound input records, and the first frame shows in
// the video window at the bound output's size, aspect ratio and scaling, with the transport bar
// below it. A file dropped on the video window becomes the bound file's path. A file that cannot
// be opened, or has no video where video is asked for, is refused with a message; one without
// the sound asked for silently; either way the bound file's path is emptied.
#include "mediadata/CAudioInfo.h"
#include "mediadata/CModelMonitor.h"
#include "mediadata/CPersistFile.h"
#include "mediadata/CVideoInput.h"
#include "mediadata/CVideoOutput.h"
#include "mediaruntime/CDirectShowWindow.h"
#include "mediaruntime/CFileAdjustedPlaybackAdministrator.h"
#include "mediaruntime/CPlayBackPanel.h"
#include "mfc/CStatic.h"
#include "uikit/CPanel.h"
#include "uikit/CWindowLocator.h"

class CVideoPanel : public CPanel, public CListener {
 public:
  // What a file must have to be accepted.
  static constexpr LONG kNeedsVideo = 1;
  static constexpr LONG kNeedsAudio = 2;
  static constexpr LONG kNeedsBoth = 3;

  explicit CVideoPanel(CWnd* parent = nullptr);
  ~CVideoPanel() override;

  // Each binding is followed; the same object again does nothing.
  void SetFile(CPersistFile* file);
  // With its video and audio records.
  void SetVideoInput(CVideoInput* input);
  void SetVideoInfo(CVideoInfo* info);
  void SetAudioInfo(CAudioInfo* info);
  void SetVideoOutput(CVideoOutput* output);
  // What the video window shows while no file is chosen.
  void SetDrawText(const char* text);
  void SetMediaType(LONG type) { mMediaType = type; }
  // Set: the preview graph goes right after the probe, and is never made again.
  void SetValidateOnly(bool validateOnly) { mValidateOnly = validateOnly; }

  CDirectShowWindow& GetVideoWindow() { return mVideoWindow; }
  CFileAdjustedPlaybackAdministrator& GetAdministrator() { return mAdministrator; }
  CPlayBackPanel& GetPlayBackPanel() { return mPlayBackPanel; }

  // Opens the bound file in the preview graph, paused on its first frame; false without a file
  // or when it cannot be opened (said to the user when the path is not empty).
  bool Activate();
  // The preview graph stops and goes.
  void Deactivate();
  // The bound file's path changed: probe it, accept or refuse it.
  void RefreshFile();
  // The ratio or the scaling changed: the preview is made again at the new placement.
  void RefreshVideo();
  // The video window at the output's aspect ratio (4:3 without one), as large as fits above the
  // transport bar, centred.
  void PlaceVideo();

  CString GetDetailedText(bool& ok) override;
  // The bound file's path, the input ratio, the output scaling and ratio, the dropped files.
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override;
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnSize(UINT type, int width, int height);
  void OnClose();
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  // Whether the probe found what the media type asks for.
  bool Accepts() const;
  // The probe's findings into the bound records.
  void CopyFindings();
  void ShowDrawText();
  // "<name> does not contain recognizable video."; nothing for an empty path.
  void TellNoVideo(const CString& path);
  void Forget(const CBroadcaster* gone);

  CPlayBackPanel mPlayBackPanel;
  CWindowLocator mPlayBackLocator;
  CFileAdjustedPlaybackAdministrator mAdministrator;
  CString mDrawText;
  CWatchedPointer<CPersistFile> mFile;
  CWatchedPointer<CVideoInput> mVideoInput;
  CWatchedPointer<CVideoInfo> mVideoInfo;
  CWatchedPointer<CAudioInfo> mAudioInfo;
  CWatchedPointer<CVideoOutput> mVideoOutput;
  LONG mMediaType = kNeedsVideo;
  bool mValidateOnly = false;
  CStatic mButtons;
  CStatic mVideoPlace;  // where the video window goes
  CDirectShowWindow mVideoWindow;
};
