#pragma once
// The slicing editor: it plays one video file, shows the file's slices on a time line under the
// picture, lets the user cut the file into slices with the editor's buttons, and exports every
// slice to a file of its own (CClipwiseLoop) with a progress dialog. It owns the slicing job, the
// playback of its input, the slice controller, the time line and the slice time panel. A file
// dropped on the picture becomes the input. While the slices are exported, the playback is
// released and the picture belongs to the export; afterwards the input is opened again.
// UI thread only.
#include <array>
#include <memory>

#include "mediadata/CSliceVideo.h"
#include "mediaruntime/CDirectShowInterface.h"
#include "mediaruntime/CDirectShowWindow.h"
#include "mediaruntime/CFilePlaybackAdministrator.h"
#include "mediaui/CClipwiseLoop.h"
#include "mediaui/CClipwiseTimelineWindow.h"
#include "mediaui/CSliceTimePanel.h"
#include "mediaui/CSliceVideoController.h"
#include "mfc/CButton.h"
#include "mfc/CStatic.h"
#include "uikit/CPanel.h"
#include "uikit/CProgressDialog.h"
#include "uikit/CWindowLocator.h"
#include "uikit/CXpButton.h"

class CClipwisePanel : public CPanel, public CDirectShowInterface {
 public:
  static constexpr int kPlayId = 11012;
  static constexpr int kPauseId = 11013;
  static constexpr int kStopId = 11014;
  static constexpr int kStepForwardId = 11019;
  static constexpr int kTimelineId = 11134;
  static constexpr int kVideoId = 11136;
  static constexpr int kStepBackwardId = 11138;
  static constexpr int kSkipBackwardId = 11140;
  static constexpr int kSkipForwardId = 11141;
  static constexpr int kMoveBackwardId = 11142;
  static constexpr int kMoveForwardId = 11143;
  static constexpr int kSplitVideoId = 11145;
  static constexpr int kRemoveSliceId = 11146;
  static constexpr int kSetStartTimeId = 11150;
  static constexpr int kSetEndTimeId = 11151;
  static constexpr int kAddSliceId = 11152;
  static constexpr int kDurationId = 11153;
  static constexpr int kExportId = 11154;

  explicit CClipwisePanel(CWnd* parent = nullptr);
  ~CClipwisePanel() override;

  CSliceVideo& GetVideo() { return mVideo; }

  // Asks for a video file to open (the open prompt of video files); Close empties the input.
  void Open();
  void Close();
  // What the picture shows while no file is open.
  void SetDrawText(const char* text);
  // Opens the input in the playback, paused on its first frame; false without an input, and,
  // told to the user, for a file without video.
  bool Activate();
  void Deactivate();
  // The input's path changed: the file opened again, its figures into the job (which leaves one
  // slice over the whole file), or the job's input cleared when it has no video.
  void RefreshFile();

  // Export: "Please open a video file." without an input; otherwise the export dialog, asking
  // for the output folder and settings of the container chosen (in a list, or AVI or Windows
  // Media), then the slices exported with them.
  void OnButtonExport();
  void ExportAvi();
  void ExportWmv();
  void PromptExport();
  // Under the folder of the export dialog: the names the first three slices will be given.
  CString GetExportHelpText() const;
  // The job's slices exported now with its output settings.
  void Export();

  // The job in a file of the data folder.
  bool Load(const char* fileName);
  bool Save(const char* fileName) const;

  // The position followed on the time line while the thumb is not dragged.
  void EnableSeeker(bool enable) override;
  void ReflectSeeker() override;
  // The loop's end, the progress dialog's cancel, a file dropped on the picture, the thumb
  // dragged; then the graph's.
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override;
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;

  CFilePlaybackAdministrator& GetPlayback() { return mPlayback; }
  CSliceVideoController& GetController() { return mController; }
  CClipwiseTimelineWindow& GetTimeline() { return mTimeline; }
  CSliceTimePanel& GetTimePanel() { return mTimePanel; }
  CClipwiseLoop& GetLoop() { return *mLoop; }
  // Another loop to export with (one whose converters a test stands in); not while exporting.
  void SetLoop(std::unique_ptr<CClipwiseLoop> loop);
  CProgressDialog& GetProgressDialog() { return mProgressDialog; }
  CDirectShowWindow& GetVideoWindow() { return mVideoWindow; }
  // True from an export's start until its end.
  bool IsExporting() const { return mExporting; }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnSize(UINT type, int width, int height);
  void OnClose();
  void OnDestroy();
  // The editor's buttons, by id.
  void OnEditorButton(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  // The windows' places in pixels, and the locators that keep them as the panel grows.
  void Arrange();
  void BindController();
  // "Please open a video file." without an input.
  bool RefuseWithoutInput();
  void ExportAs(ESplitterType container);
  // The picture and the playback back from an export that ended or could not start.
  void EndExport();
  void CopyFindings();
  void ClearInput();
  void ShowDrawText();
  void ReleasePlayback();

  CSliceVideo mVideo;
  CFilePlaybackAdministrator mPlayback;
  CSliceVideoController mController;
  CClipwiseTimelineWindow mTimeline;
  CSliceTimePanel mTimePanel;
  CString mDrawText;
  std::array<CWindowLocator, 18> mLocators;
  std::unique_ptr<CClipwiseLoop> mLoop = std::make_unique<CClipwiseLoop>();
  CProgressDialog mProgressDialog;
  CButton mExportButton;
  CStatic mDurationPlace;
  CStatic mTimelinePlace;
  std::array<CXpButton, CSliceVideoController::kButtonCount> mButtons;
  CStatic mVideoPlace;
  CDirectShowWindow mVideoWindow;
  std::array<HICON, CSliceVideoController::kButtonCount> mIcons{};
  bool mExporting = false;
};
