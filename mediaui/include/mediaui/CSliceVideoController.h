#pragma once
// The brain of the slicing editor: it binds the slicing job, the playback of its input and the
// job's time line, and works every editing button on the time line's time (under its thumb):
// skip to the previous or next slice boundary, trim, split or add, remove, and move a boundary
// by one frame. It shows the current slice's start, end and links in the slice time panel and
// enables the buttons from four states: a file open (video on), the time on a slice, between
// slices, and exactly on the current slice's start or end. It borrows everything it is given;
// a job, slice, input, player, time line or entry destroyed while bound is forgotten.
// UI thread only.
#include <initializer_list>

#include "mediaui/CSettingsController.h"

class CButton;
class CClipwiseTimelineWindow;
class CEntryField;
class CFilePlaybackAdministrator;
class CSliceDuration;
class CSliceVideo;
class CVideoInput;
class CWnd;

class CSliceVideoController : public CSettingsController {
 public:
  // The editor's buttons, in the order SetVideoControls takes them.
  enum EButton {
    kPlay, kPause, kStop, kSetStartTime, kSetEndTime, kSkipBackward, kSkipForward, kStepBackward, kStepForward,
    kMoveBackward, kMoveForward, kSplitVideo, kAddSlice, kRemoveSlice, kButtonCount
  };

  CSliceVideoController() = default;

  void SetAdministrator(CFilePlaybackAdministrator* administrator);
  // Also the job's input, its slices fitted to it when it has none, and the time line's job.
  void SetSliceVideo(CSliceVideo* video);
  void SetVideoInput(CVideoInput* input);
  void SetSliceDuration(CSliceDuration* slice);
  void SetVideoControls(CButton* play, CButton* pause, CButton* stop, CButton* setStart, CButton* setEnd,
                        CButton* skipBackward, CButton* skipForward, CButton* stepBackward, CButton* stepForward,
                        CButton* moveBackward, CButton* moveForward, CButton* split, CButton* add, CButton* remove);
  void SetControls(CWnd* panel, CEntryField* start, CEntryField* end, CButton* linkPrevious, CButton* linkNext);
  void SetTimeline(CClipwiseTimelineWindow* timeline);
  CSliceDuration* GetSliceDuration() const { return mSlice.Get(); }

  // The job's editing at a time (nothing without a job).
  void Add(double time);
  void Split(double time) { Add(time); }
  void Remove(double time);
  void TrimLeft(double time);
  void TrimRight(double time);
  bool OnDuration(double time) const;
  bool CanMove(double time) const;
  // The boundary a skip goes to from the time.
  double SkipPrevious(double time) const;
  double SkipNext(double time) const;

  // The buttons' actions.
  void ActionStepBackward();
  void ActionStepForward();
  void ActionSkipBackward();
  void ActionSkipForward();
  void ActionTrimLeft();
  void ActionTrimRight();
  void ActionAdd();
  void ActionSplit() { ActionAdd(); }
  void ActionRemove();
  void ActionMoveBackward() { MoveBoundary(false); }
  void ActionMoveForward() { MoveBoundary(true); }

  // The slice time panel; a commit in the start or end field enters it.
  void ReflectStartTime();
  void ReflectEndTime();
  void ReflectLinkPrevious();
  void ReflectLinkNext();
  void EnterStartTime();
  void EnterEndTime();
  void EnterLinkPrevious();
  void EnterLinkNext();

  // The states, and the buttons they enable.
  void CheckVideoOn();
  void CheckOnClip();
  void CheckBetweenClip();
  void CheckOnBoundary();
  void ReflectVideoOn();
  void ReflectOnClip();
  void ReflectBetweenClip();
  void ReflectOnBoundary();
  bool IsVideoOn() const { return mVideoOn; }
  bool IsOnClip() const { return mOnClip; }
  bool IsBetweenClip() const { return mBetweenClip; }
  bool IsOnBoundary() const { return mOnBoundary; }

  // The input opened and paused on its first frame (the states follow); closed.
  bool Activate();
  void Deactivate();
  // Slices for a new input: with `reset`, or when the job has none, one slice over the whole
  // input (none for a length of 0).
  void AdjustDuration(bool reset);

  // The time line's selection, drag and time set; the rest goes to the base.
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override;
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;
  // The current slice's fields and the panel shown, or the panel hidden; then the four states.
  void Refresh() override;

 private:
  double GetTimelineTime() const;
  void MoveBoundary(bool forward);
  void EnableButtons(std::initializer_list<EButton> buttons, bool enable);
  void ReflectTime(CEntryField* entry, double seconds);
  void EnterTime(CEntryField* entry, bool start);

  CWatchedPointer<CFilePlaybackAdministrator> mAdministrator;
  CWatchedPointer<CSliceVideo> mVideo;
  CWatchedPointer<CVideoInput> mInput;
  CWatchedPointer<CSliceDuration> mSlice;
  CButton* mButtons[kButtonCount] = {};
  CWnd* mPanel = nullptr;
  CEntryField* mStartEntry = nullptr;
  CEntryField* mEndEntry = nullptr;
  CButton* mLinkPrevious = nullptr;
  CButton* mLinkNext = nullptr;
  CWatchedPointer<CClipwiseTimelineWindow> mTimeline;
  bool mVideoOn = false;
  bool mOnClip = false;
  bool mBetweenClip = false;
  bool mOnBoundary = false;
};
