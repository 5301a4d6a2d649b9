#include "mediaui/CSliceVideoController.h"

#include "enginebase/UTimecodeUtils.h"
#include "mediadata/CSliceVideo.h"
#include "mediadata/CVideoInput.h"
#include "mediaruntime/CDirectShowGraph.h"
#include "mediaruntime/CFilePlaybackAdministrator.h"
#include "mediaui/CClipwiseTimelineWindow.h"
#include "mfc/CButton.h"
#include "uikit/CEntryField.h"
#include "uikit/UWindowsUtils.h"

namespace {

// Moves the controller's listening from the member's broadcaster to the new one.
template <class T>
bool Rebind(T*& member, T* value, CListener* listener) {
  if (member == value) return false;
  if (member) static_cast<CBroadcaster*>(member)->RemoveListener(listener);
  member = value;
  if (member) static_cast<CBroadcaster*>(member)->AddListener(listener);
  return true;
}

}  // namespace

// Only stops listening: the controls may be gone already.
CSliceVideoController::~CSliceVideoController() {
  Rebind(mStartEntry, static_cast<CEntryField*>(nullptr), this);
  Rebind(mEndEntry, static_cast<CEntryField*>(nullptr), this);
  Rebind(mTimeline, static_cast<CClipwiseTimelineWindow*>(nullptr), this);
  Rebind(mSlice, static_cast<CSliceDuration*>(nullptr), this);
  Rebind(mInput, static_cast<CVideoInput*>(nullptr), this);
  Rebind(mVideo, static_cast<CSliceVideo*>(nullptr), this);
  Rebind(mAdministrator, static_cast<CFilePlaybackAdministrator*>(nullptr), this);
}

// Binding

void CSliceVideoController::SetAdministrator(CFilePlaybackAdministrator* administrator) {
  Rebind(mAdministrator, administrator, this);
}

void CSliceVideoController::SetSliceVideo(CSliceVideo* video) {
  if (!Rebind(mVideo, video, this)) return;
  SetVideoInput(video ? &video->GetVideoInput() : nullptr);
  AdjustDuration(false);
  if (mTimeline) mTimeline->SetObject(video);
}

void CSliceVideoController::SetVideoInput(CVideoInput* input) { Rebind(mInput, input, this); }

void CSliceVideoController::SetSliceDuration(CSliceDuration* slice) {
  if (!Rebind(mSlice, slice, this)) return;
  Refresh();
  CheckOnClip();
  CheckBetweenClip();
}

void CSliceVideoController::SetVideoControls(CButton* play, CButton* pause, CButton* stop, CButton* setStart,
                                             CButton* setEnd, CButton* skipBackward, CButton* skipForward,
                                             CButton* stepBackward, CButton* stepForward, CButton* moveBackward,
                                             CButton* moveForward, CButton* split, CButton* add, CButton* remove) {
  CButton* buttons[kButtonCount] = {play,        pause,        stop,         setStart,    setEnd,
                                    skipBackward, skipForward, stepBackward, stepForward, moveBackward,
                                    moveForward, split,        add,          remove};
  std::copy(std::begin(buttons), std::end(buttons), mButtons);
}

void CSliceVideoController::SetControls(CWnd* panel, CEntryField* start, CEntryField* end, CButton* linkPrevious,
                                        CButton* linkNext) {
  Rebind(mStartEntry, start, this);
  Rebind(mEndEntry, end, this);
  mPanel = panel;
  mLinkPrevious = linkPrevious;
  mLinkNext = linkNext;
  Refresh();
}

void CSliceVideoController::SetTimeline(CClipwiseTimelineWindow* timeline) {
  Rebind(mTimeline, timeline, this);
}

// Editing at a time

void CSliceVideoController::Add(double time) {
  if (mVideo) mVideo->AddSliceAtTime(time);
}

void CSliceVideoController::Remove(double time) {
  if (mVideo) mVideo->RemoveSliceAtTime(time);
}

void CSliceVideoController::TrimLeft(double time) {
  if (mVideo) mVideo->TrimLeft(time);
}

void CSliceVideoController::TrimRight(double time) {
  if (mVideo) mVideo->TrimRight(time);
}

bool CSliceVideoController::OnDuration(double time) const { return mVideo && mVideo->GetSlice(time); }

bool CSliceVideoController::CanMove(double time) const {
  const CSliceDuration* slice = mVideo ? mVideo->GetSlice(time) : nullptr;
  return slice && slice->GetStart() == time;
}

double CSliceVideoController::SkipPrevious(double time) const {
  if (!mVideo) return 0;
  if (const CSliceDuration* at = mVideo->GetSlice(time); at && at->GetStart() != time) return at->GetStart();
  if (const CSliceDuration* before = mVideo->GetSliceBefore(time))
    return before->GetEnd() != time ? before->GetEnd() : before->GetStart();
  return 0;
}

double CSliceVideoController::SkipNext(double time) const {
  const double duration = mInput ? mInput->GetDuration() : 0;
  if (!mVideo) return duration;
  if (const CSliceDuration* at = mVideo->GetSlice(time); at && at->GetEnd() != time) return at->GetEnd();
  if (const CSliceDuration* after = mVideo->GetSliceAfter(time))
    return after->GetStart() != time ? after->GetStart() : after->GetEnd();
  return duration;
}

// Actions

double CSliceVideoController::GetTimelineTime() const { return mTimeline ? mTimeline->GetTime() : 0; }

void CSliceVideoController::ActionStepBackward() {
  if (mAdministrator) mAdministrator->StepBackward();
}

void CSliceVideoController::ActionStepForward() {
  if (mAdministrator) mAdministrator->StepForward();
}

void CSliceVideoController::ActionSkipBackward() {
  if (mTimeline && mAdministrator) mAdministrator->SetPosition(SkipPrevious(GetTimelineTime()));
}

void CSliceVideoController::ActionSkipForward() {
  if (mTimeline && mAdministrator) mAdministrator->SetPosition(SkipNext(GetTimelineTime()));
}

void CSliceVideoController::ActionTrimLeft() {
  if (!mTimeline || !mAdministrator) return;
  TrimLeft(GetTimelineTime());
  mTimeline->ReflectTime();
}

void CSliceVideoController::ActionTrimRight() {
  if (!mTimeline || !mAdministrator) return;
  TrimRight(GetTimelineTime());
  mTimeline->ReflectTime();
}

void CSliceVideoController::ActionAdd() {
  if (!mTimeline) return;
  Add(GetTimelineTime());
  mTimeline->ReflectTime();
  CheckOnBoundary();
}

void CSliceVideoController::ActionRemove() {
  if (!mTimeline) return;
  Remove(GetTimelineTime());
  mTimeline->ReflectTime();
  CheckOnClip();
  CheckBetweenClip();
}

// The step is taken in every case; only a thumb exactly on a boundary moves it to where the step
// went.
void CSliceVideoController::MoveBoundary(bool forward) {
  CSliceDuration* slice = mSlice;
  bool moveStart = false, moveEnd = false;
  if (mAdministrator && mTimeline && slice) {
    const double time = GetTimelineTime();
    moveStart = time == slice->GetStart();
    moveEnd = !moveStart && time == slice->GetEnd();
  }
  if (mAdministrator) forward ? mAdministrator->StepForward() : mAdministrator->StepBackward();
  double position = 0;
  if (!mVideo || !slice || !(moveStart || moveEnd) || !mAdministrator->GetPosition(position)) return;
  if (moveStart) mVideo->SetStart(slice, position);
  else mVideo->SetEnd(slice, position);
}

// The slice time panel

void CSliceVideoController::ReflectTime(CEntryField* entry, double seconds) {
  if (entry) UWindowsUtils::SetWindowTextA(entry, UTimecodeUtils::Format(seconds));
}

void CSliceVideoController::ReflectStartTime() {
  if (mSlice) ReflectTime(mStartEntry, mSlice->GetStart());
}

void CSliceVideoController::ReflectEndTime() {
  if (mSlice) ReflectTime(mEndEntry, mSlice->GetEnd());
}

void CSliceVideoController::ReflectLinkPrevious() {
  if (!mLinkPrevious || !mSlice || !mVideo) return;
  const CSliceDuration* previous = mVideo->GetPrevious(mSlice);
  UWindowsUtils::ShowWindow(mLinkPrevious, mVideo->GetSliceIndex(mSlice) > 0);
  mLinkPrevious->SetCheck(previous && previous->GetLinkNext() ? BST_CHECKED : BST_UNCHECKED);
}

void CSliceVideoController::ReflectLinkNext() {
  if (!mLinkNext || !mSlice || !mVideo) return;
  UWindowsUtils::ShowWindow(mLinkNext, mVideo->GetNext(mSlice) != nullptr);
  mLinkNext->SetCheck(mSlice->GetLinkNext() ? BST_CHECKED : BST_UNCHECKED);
}

// A time the model refuses puts the slice's own back into the field.
void CSliceVideoController::EnterTime(CEntryField* entry, bool start) {
  if (!entry || !mSlice || !mVideo) return;
  CString text;
  entry->GetWindowText(text);
  const double seconds = UTimecodeUtils::Parse(text);
  const bool taken = start ? mVideo->SetStart(mSlice, seconds) : mVideo->SetEnd(mSlice, seconds);
  if (!taken) start ? ReflectStartTime() : ReflectEndTime();
}

void CSliceVideoController::EnterStartTime() { EnterTime(mStartEntry, true); }

void CSliceVideoController::EnterEndTime() { EnterTime(mEndEntry, false); }

void CSliceVideoController::EnterLinkPrevious() {
  if (!mLinkPrevious || !mSlice || !mVideo) return;
  mVideo->SetLinkPrevious(mSlice, mLinkPrevious->GetCheck() == BST_CHECKED);
  ReflectLinkPrevious();
}

void CSliceVideoController::EnterLinkNext() {
  if (!mLinkNext || !mSlice || !mVideo) return;
  mVideo->SetLinkNext(mSlice, mLinkNext->GetCheck() == BST_CHECKED);
  ReflectLinkNext();
}

// States

void CSliceVideoController::CheckVideoOn() {
  const bool on = mAdministrator && mAdministrator->GetGraph();
  if (on == mVideoOn) return;
  mVideoOn = on;
  ReflectVideoOn();
  CheckOnClip();
  CheckBetweenClip();
}

void CSliceVideoController::CheckOnClip() {
  const bool on = mVideoOn && mSlice;
  if (on == mOnClip) return;
  mOnClip = on;
  ReflectOnClip();
  CheckOnBoundary();
}

void CSliceVideoController::CheckBetweenClip() {
  const bool between = mVideoOn && !mSlice;
  if (between == mBetweenClip) return;
  mBetweenClip = between;
  ReflectBetweenClip();
}

void CSliceVideoController::CheckOnBoundary() {
  const double time = GetTimelineTime();
  const bool on = mVideoOn && mOnClip && mSlice && mTimeline && (time == mSlice->GetStart() || time == mSlice->GetEnd());
  if (on == mOnBoundary) return;
  mOnBoundary = on;
  ReflectOnBoundary();
}

void CSliceVideoController::EnableButtons(std::initializer_list<EButton> buttons, bool enable) {
  for (EButton button : buttons)
    if (mButtons[button]) UWindowsUtils::EnableWindow(mButtons[button], enable);
}

void CSliceVideoController::ReflectVideoOn() {
  EnableButtons({kPlay, kPause, kStop, kSetStartTime, kSetEndTime, kSkipBackward, kSkipForward, kStepBackward,
                 kStepForward},
                mVideoOn);
}

void CSliceVideoController::ReflectOnClip() { EnableButtons({kSplitVideo, kRemoveSlice}, mOnClip); }

void CSliceVideoController::ReflectBetweenClip() { EnableButtons({kAddSlice}, mBetweenClip); }

void CSliceVideoController::ReflectOnBoundary() { EnableButtons({kMoveBackward, kMoveForward}, mOnBoundary); }

// Playback

bool CSliceVideoController::Activate() {
  const bool opened = mAdministrator && mAdministrator->Create() && mAdministrator->Pause();
  CheckVideoOn();
  return opened;
}

void CSliceVideoController::Deactivate() {
  if (mAdministrator) {
    mAdministrator->Stop();
    mAdministrator->Release();
  }
  CheckVideoOn();
}

void CSliceVideoController::AdjustDuration(bool reset) {
  if (!mVideo || !mInput) return;
  if (reset || mVideo->GetSliceCount() == 0) {
    while (CSliceDuration* last = mVideo->GetSliceAt(mVideo->GetSliceCount() - 1)) {
      mVideo->RemoveSlice(last);
      delete last;
    }
    const double duration = mInput->GetDuration();
    if (duration != 0) {
      mVideo->AddSliceAtTime(0);
      for (int i = 0; i < mVideo->GetSliceCount(); ++i) {
        CSliceDuration* slice = mVideo->GetSliceAt(i);
        slice->SetMax(duration);
        if (slice->GetEnd() == 0) slice->SetEnd(duration);
      }
    }
  }
  if (mTimeline) {
    mTimeline->ReflectTime();
    if (mTimeline->GetSafeHwnd()) mTimeline->Invalidate();
  }
}

// Messages

bool CSliceVideoController::ListenToMessage(LONG message, const void* p1, const void* p2) {
  if (message == kEntryCommittedMessage && mStartEntry && p1 == mStartEntry) {
    EnterStartTime();
    return true;
  }
  if (message == kEntryCommittedMessage && mEndEntry && p1 == mEndEntry) {
    EnterEndTime();
    return true;
  }
  if (message == kSliceSelectedMessage && mTimeline) {
    SetSliceDuration(mTimeline->GetSelection());
    return true;
  }
  if (message == kTimelineTimeDraggedMessage) {
    if (!mAdministrator) return true;
    if (CDirectShowGraph* graph = mAdministrator->GetGraph()) graph->SetPosition(GetTimelineTime());
    CheckOnBoundary();
    return true;
  }
  if (message == kTimelineTimeSetMessage) {
    CheckOnBoundary();
    return true;
  }
  return CListener::ListenToMessage(message, p1, p2);
}

bool CSliceVideoController::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  if (code == kDurationStartCode && sender == mSlice) ReflectStartTime();
  else if (code == kDurationEndCode && sender == mSlice) ReflectEndTime();
  else if (code == kSliceDurationLinkNextCode && sender == mSlice) ReflectLinkNext();
  else if (code == kVideoInputDurationCode && sender == mInput) AdjustDuration(true);
  else return CObjectController::Respond(code, sender, value1, value2);
  return true;
}

void CSliceVideoController::Refresh() {
  if (mSlice) {
    ReflectStartTime();
    ReflectEndTime();
    ReflectLinkPrevious();
    ReflectLinkNext();
  }
  if (mPanel) UWindowsUtils::ShowWindow(mPanel, mSlice != nullptr);
  ReflectVideoOn();
  ReflectOnClip();
  ReflectBetweenClip();
  ReflectOnBoundary();
}
