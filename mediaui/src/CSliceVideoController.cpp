/*
 * Connects a sliced video, its input, a file player, a timeline and the editing buttons. The
 * timeline supplies the current time and the selected slice; the actions edit the video or move
 * the player at that time, and Respond writes the changes of the selected slice into the time
 * panel. Four cached flags, video on, on clip, between clips and on boundary, decide which buttons
 * are enabled. The Check members work them out and redraw only on a change, and they depend on
 * each other, so the video flag has to be settled first.
 */
#include "mediaui/CSliceVideoController.h"

#include <algorithm>
#include <iterator>

#include "enginebase/UTimecodeUtils.h"
#include "mediadata/CSliceVideo.h"
#include "mediadata/CVideoInput.h"
#include "mediaruntime/CDirectShowGraph.h"
#include "mediaruntime/CFilePlaybackAdministrator.h"
#include "mediaui/CClipwiseTimelineWindow.h"
#include "mfc/CButton.h"
#include "uikit/CEntryField.h"
#include "uikit/UWindowsUtils.h"

// Binding

void CSliceVideoController::SetAdministrator(CFilePlaybackAdministrator* administrator) {
  Rebind(mAdministrator, administrator);
}

// The input is bound before AdjustDuration, which needs both video and input. With false it keeps
// existing slices and only gives an empty video its first one.
void CSliceVideoController::SetSliceVideo(CSliceVideo* video) {
  if (!Rebind(mVideo, video)) return;
  SetVideoInput(video ? &video->GetVideoInput() : nullptr);
  AdjustDuration(false);
  if (CClipwiseTimelineWindow* timeline = mTimeline.Get()) timeline->SetObject(video);
}

void CSliceVideoController::SetVideoInput(CVideoInput* input) { Rebind(mInput, input); }

// A null slice stands for a time between clips: Refresh hides the panel, and the two checks then
// disable split and remove and enable add if the video is on.
void CSliceVideoController::SetSliceDuration(CSliceDuration* slice) {
  if (!Rebind(mSlice, slice)) return;
  Refresh();
  CheckOnClip();
  CheckBetweenClip();
}

void CSliceVideoController::SetVideoControls(CButton* play, CButton* pause, CButton* stop, CButton* setStart,
                                             CButton* setEnd, CButton* skipBackward, CButton* skipForward,
                                             CButton* stepBackward, CButton* stepForward, CButton* moveBackward,
                                             CButton* moveForward, CButton* split, CButton* add, CButton* remove) {
  // mButtons is indexed by EButton, so this list must keep the order of that enumeration.
  CButton* buttons[kButtonCount] = {play,        pause,        stop,         setStart,    setEnd,
                                    skipBackward, skipForward, stepBackward, stepForward, moveBackward,
                                    moveForward, split,        add,          remove};
  std::copy(std::begin(buttons), std::end(buttons), mButtons);
}

// Nulls detach the panel. Refresh at the end fills newly given controls at once, and skips those
// that are null.
void CSliceVideoController::SetControls(CWnd* panel, CEntryField* start, CEntryField* end, CButton* linkPrevious,
                                        CButton* linkNext) {
  WatchEntry(mStartEntry, start, [this] { EnterStartTime(); });
  WatchEntry(mEndEntry, end, [this] { EnterEndTime(); });
  mPanel = panel;
  mLinkPrevious = linkPrevious;
  mLinkNext = linkNext;
  Refresh();
}

void CSliceVideoController::SetTimeline(CClipwiseTimelineWindow* timeline) { Rebind(mTimeline, timeline); }

// Editing at a time

void CSliceVideoController::Add(double time) {
  if (CSliceVideo* video = mVideo.Get()) video->AddSliceAtTime(time);
}

void CSliceVideoController::Remove(double time) {
  if (CSliceVideo* video = mVideo.Get()) video->RemoveSliceAtTime(time);
}

void CSliceVideoController::TrimLeft(double time) {
  if (CSliceVideo* video = mVideo.Get()) video->TrimLeft(time);
}

void CSliceVideoController::TrimRight(double time) {
  if (CSliceVideo* video = mVideo.Get()) video->TrimRight(time);
}

bool CSliceVideoController::OnDuration(double time) const { return mVideo.Get() && mVideo.Get()->GetSlice(time); }

// True only exactly at the start of a slice: for one from 2 to 5, time 2 passes and 3 does not.
bool CSliceVideoController::CanMove(double time) const {
  const CSliceDuration* slice = mVideo.Get() ? mVideo.Get()->GetSlice(time) : nullptr;
  return slice && slice->GetStart() == time;
}

// Goes to the nearest slice boundary before the time, or 0 when none is left. With slices 2 to 5
// and 8 to 10, repeated calls from 9 give 8, 5, 2 and 0.
double CSliceVideoController::SkipPrevious(double time) const {
  const CSliceVideo* video = mVideo.Get();
  if (!video) return 0;
  if (const CSliceDuration* at = video->GetSlice(time); at && at->GetStart() != time) return at->GetStart();
  // When the earlier slice ends right at the time, its end would be no move, so its start is
  // taken: for slices 0 to 5 and 5 to 9, time 5 leads to 0.
  if (const CSliceDuration* before = video->GetSliceBefore(time))
    return before->GetEnd() != time ? before->GetEnd() : before->GetStart();
  return 0;
}

// The mirror of SkipPrevious, ending at the input's duration. With slices 2 to 5 and 8 to 10 in an
// input of 12, repeated calls from 3 give 5, 8, 10 and 12.
double CSliceVideoController::SkipNext(double time) const {
  const double duration = mInput.Get() ? mInput.Get()->GetDuration() : 0;
  const CSliceVideo* video = mVideo.Get();
  if (!video) return duration;
  if (const CSliceDuration* at = video->GetSlice(time); at && at->GetEnd() != time) return at->GetEnd();
  if (const CSliceDuration* after = video->GetSliceAfter(time))
    return after->GetStart() != time ? after->GetStart() : after->GetEnd();
  return duration;
}

// Actions

double CSliceVideoController::GetTimelineTime() const { return mTimeline.Get() ? mTimeline.Get()->GetTime() : 0; }

void CSliceVideoController::ActionStepBackward() {
  if (CFilePlaybackAdministrator* player = mAdministrator.Get()) player->StepBackward();
}

void CSliceVideoController::ActionStepForward() {
  if (CFilePlaybackAdministrator* player = mAdministrator.Get()) player->StepForward();
}

void CSliceVideoController::ActionSkipBackward() {
  if (mTimeline.Get() && mAdministrator.Get()) mAdministrator.Get()->SetPosition(SkipPrevious(GetTimelineTime()));
}

void CSliceVideoController::ActionSkipForward() {
  if (mTimeline.Get() && mAdministrator.Get()) mAdministrator.Get()->SetPosition(SkipNext(GetTimelineTime()));
}

void CSliceVideoController::ActionTrimLeft() {
  if (!mTimeline.Get() || !mAdministrator.Get()) return;
  TrimLeft(GetTimelineTime());
  // The edit may have changed what lies at the current time, so the timeline is told to reflect it
  // again.
  mTimeline.Get()->ReflectTime();
}

void CSliceVideoController::ActionTrimRight() {
  if (!mTimeline.Get() || !mAdministrator.Get()) return;
  TrimRight(GetTimelineTime());
  mTimeline.Get()->ReflectTime();
}

void CSliceVideoController::ActionAdd() {
  if (!mTimeline.Get()) return;
  Add(GetTimelineTime());
  mTimeline.Get()->ReflectTime();
  // The time is the same, but a boundary may now lie on it, so the move buttons are judged anew.
  CheckOnBoundary();
}

void CSliceVideoController::ActionRemove() {
  if (!mTimeline.Get()) return;
  Remove(GetTimelineTime());
  mTimeline.Get()->ReflectTime();
  CheckOnClip();
  CheckBetweenClip();
}

// The step is taken in every case; only a thumb exactly on a boundary moves it to where the step
// went.
void CSliceVideoController::MoveBoundary(bool forward) {
  CFilePlaybackAdministrator* player = mAdministrator.Get();
  // The slice and the comparison are taken before the step, because stepping can change both the
  // time and the selection. The edit then still goes to the slice the thumb was on.
  CSliceDuration* slice = mSlice.Get();
  bool moveStart = false, moveEnd = false;
  if (player && mTimeline.Get() && slice) {
    const double time = GetTimelineTime();
    moveStart = time == slice->GetStart();
    // If start and end are equal, the start is the one that moves.
    moveEnd = !moveStart && time == slice->GetEnd();
  }
  if (player) forward ? player->StepForward() : player->StepBackward();
  CSliceVideo* video = mVideo.Get();
  double position = 0;
  // A set moveStart or moveEnd implies a player, so the order of these tests guards the call on
  // it. With a slice from 2 to 5, a thumb at 5 and a step to 5.04, the end becomes 5.04.
  if (!video || !slice || !(moveStart || moveEnd) || !player->GetPosition(position)) return;
  if (moveStart) video->SetStart(slice, position);
  else video->SetEnd(slice, position);
}

// The slice time panel

void CSliceVideoController::ReflectTime(CEntryField* entry, double seconds) {
  if (entry) UWindowsUtils::SetWindowTextA(entry, UTimecodeUtils::Format(seconds));
}

void CSliceVideoController::ReflectStartTime() {
  if (const CSliceDuration* slice = mSlice.Get()) ReflectTime(mStartEntry, slice->GetStart());
}

void CSliceVideoController::ReflectEndTime() {
  if (const CSliceDuration* slice = mSlice.Get()) ReflectTime(mEndEntry, slice->GetEnd());
}

// A link is stored in the earlier of two slices, so this box shows the previous slice's
// GetLinkNext. The first slice has no previous one, and its box is hidden.
void CSliceVideoController::ReflectLinkPrevious() {
  const CSliceDuration* slice = mSlice.Get();
  const CSliceVideo* video = mVideo.Get();
  if (!mLinkPrevious || !slice || !video) return;
  const CSliceDuration* previous = video->GetPrevious(slice);
  ShowControls({mLinkPrevious}, video->GetSliceIndex(slice) > 0);
  Check(mLinkPrevious, previous && previous->GetLinkNext());
}

// Reads the flag from the slice itself, and hides the box on the last slice.
void CSliceVideoController::ReflectLinkNext() {
  const CSliceDuration* slice = mSlice.Get();
  const CSliceVideo* video = mVideo.Get();
  if (!mLinkNext || !slice || !video) return;
  ShowControls({mLinkNext}, video->GetNext(slice) != nullptr);
  Check(mLinkNext, slice->GetLinkNext());
}

// A time the model refuses puts the slice's own back into the field.
void CSliceVideoController::EnterTime(CEntryField* entry, bool start) {
  CSliceDuration* slice = mSlice.Get();
  CSliceVideo* video = mVideo.Get();
  if (!entry || !slice || !video) return;
  const double seconds = UTimecodeUtils::Parse(TextOf(entry));
  const bool taken = start ? video->SetStart(slice, seconds) : video->SetEnd(slice, seconds);
  SnapBackUnless(taken, [this, start] { start ? ReflectStartTime() : ReflectEndTime(); });
}

void CSliceVideoController::EnterStartTime() { EnterTime(mStartEntry, true); }

void CSliceVideoController::EnterEndTime() { EnterTime(mEndEntry, false); }

void CSliceVideoController::EnterLinkPrevious() {
  CSliceDuration* slice = mSlice.Get();
  CSliceVideo* video = mVideo.Get();
  if (!mLinkPrevious || !slice || !video) return;
  video->SetLinkPrevious(slice, IsChecked(*mLinkPrevious));
  // Reflected whatever the video did with the value, so the box ends up showing the stored link.
  ReflectLinkPrevious();
}

void CSliceVideoController::EnterLinkNext() {
  CSliceDuration* slice = mSlice.Get();
  CSliceVideo* video = mVideo.Get();
  if (!mLinkNext || !slice || !video) return;
  video->SetLinkNext(slice, IsChecked(*mLinkNext));
  ReflectLinkNext();
}

// States

void CSliceVideoController::CheckVideoOn() {
  // The video counts as on while the player has a graph. The flag is stored before the two clip
  // checks, which read it.
  const bool on = mAdministrator.Get() && mAdministrator.Get()->GetGraph();
  if (on == mVideoOn) return;
  mVideoOn = on;
  ReflectVideoOn();
  CheckOnClip();
  CheckBetweenClip();
}

void CSliceVideoController::CheckOnClip() {
  const bool on = mVideoOn && mSlice.Get();
  if (on == mOnClip) return;
  mOnClip = on;
  ReflectOnClip();
  // The boundary flag requires the clip flag, so it is worked out after that one has changed.
  CheckOnBoundary();
}

void CSliceVideoController::CheckBetweenClip() {
  // Once this and CheckOnClip have run, exactly one of the two flags is set while the video is on,
  // and neither while it is off.
  const bool between = mVideoOn && !mSlice.Get();
  if (between == mBetweenClip) return;
  mBetweenClip = between;
  ReflectBetweenClip();
}

// Compares times exactly: for a slice from 2 to 5, 2 and 5 count as boundaries and 4.999 does not.
void CSliceVideoController::CheckOnBoundary() {
  const CSliceDuration* slice = mSlice.Get();
  const double time = GetTimelineTime();
  const bool on =
      mVideoOn && mOnClip && slice && mTimeline.Get() && (time == slice->GetStart() || time == slice->GetEnd());
  if (on == mOnBoundary) return;
  mOnBoundary = on;
  ReflectOnBoundary();
}

void CSliceVideoController::EnableButtons(std::initializer_list<EButton> buttons, bool enable) {
  for (EButton button : buttons) EnableControls({mButtons[button]}, enable);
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
  CFilePlaybackAdministrator* player = mAdministrator.Get();
  // Each step runs only if the one before succeeded. CheckVideoOn follows in any case, because a
  // graph may exist even when pausing failed.
  const bool opened = player && player->Create() && player->Pause();
  CheckVideoOn();
  return opened;
}

// The state is checked after Release, so that it sees what is left of the graph and can disable
// the buttons.
void CSliceVideoController::Deactivate() {
  if (CFilePlaybackAdministrator* player = mAdministrator.Get()) {
    player->Stop();
    player->Release();
  }
  CheckVideoOn();
}

// Makes the slices fit the input's duration. With reset the present slices are thrown away;
// without it only a video that has none is filled.
void CSliceVideoController::AdjustDuration(bool reset) {
  CSliceVideo* video = mVideo.Get();
  const CVideoInput* input = mInput.Get();
  if (!video || !input) return;
  if (reset || video->GetSliceCount() == 0) {
    // Removes from the back, and ends when GetSliceAt returns null for index -1 of an empty list.
    // A removed slice is deleted here, since the video no longer holds it.
    while (CSliceDuration* last = video->GetSliceAt(video->GetSliceCount() - 1)) {
      video->RemoveSlice(last);
      delete last;
    }
    const double duration = input->GetDuration();
    // A duration of 0 leaves the video without slices; a later kVideoInputDurationCode from the
    // input comes back here with reset.
    if (duration != 0) {
      video->AddSliceAtTime(0);
      for (int i = 0; i < video->GetSliceCount(); ++i) {
        CSliceDuration* slice = video->GetSliceAt(i);
        // The limit is set before the end, which may be as large as the limit. For an input of 60
        // seconds, a new slice whose end is 0 gets both maximum and end 60.
        slice->SetMax(duration);
        if (slice->GetEnd() == 0) slice->SetEnd(duration);
      }
    }
  }
  if (CClipwiseTimelineWindow* timeline = mTimeline.Get()) {
    timeline->ReflectTime();
    // The timeline can be bound before its window exists, and only a window can be invalidated.
    if (timeline->GetSafeHwnd()) timeline->Invalidate();
  }
}

// Messages

bool CSliceVideoController::ListenToMessage(LONG message, const void* p1, const void* p2) {
  CClipwiseTimelineWindow* timeline = mTimeline.Get();
  if (message == kSliceSelectedMessage && timeline) {
    // The message only says that the selection changed; the slice is fetched from the timeline and
    // may be null.
    SetSliceDuration(timeline->GetSelection());
    return true;
  }
  if (message == kTimelineTimeDraggedMessage) {
    CFilePlaybackAdministrator* player = mAdministrator.Get();
    if (!player) return true;
    // Dragging seeks in the graph directly, with the timeline's time as the source. Without a
    // player the message is still taken, but nothing is done.
    if (CDirectShowGraph* graph = player->GetGraph()) graph->SetPosition(GetTimelineTime());
    CheckOnBoundary();
    return true;
  }
  if (message == kTimelineTimeSetMessage) {
    CheckOnBoundary();
    return true;
  }
  return CSettingsController::ListenToMessage(message, p1, p2);
}

bool CSliceVideoController::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  // Changes of the selected slice update one control each, and those from other slices go to the
  // base class. A new input duration is different: it rebuilds the whole list of slices.
  if (code == kDurationStartCode && mSlice.IsSentBy(sender)) ReflectStartTime();
  else if (code == kDurationEndCode && mSlice.IsSentBy(sender)) ReflectEndTime();
  else if (code == kSliceDurationLinkNextCode && mSlice.IsSentBy(sender)) ReflectLinkNext();
  else if (code == kVideoInputDurationCode && mInput.IsSentBy(sender)) AdjustDuration(true);
  else return CSettingsController::Respond(code, sender, value1, value2);
  return true;
}

// Draws everything from the present slice and the cached flags without working the flags out
// again; callers that changed the state run the checks as well. Without a slice the fields keep
// their old text, hidden with the panel.
void CSliceVideoController::Refresh() {
  if (mSlice.Get()) {
    ReflectStartTime();
    ReflectEndTime();
    ReflectLinkPrevious();
    ReflectLinkNext();
  }
  ShowControls({mPanel}, mSlice.Get() != nullptr);
  ReflectVideoOn();
  ReflectOnClip();
  ReflectBetweenClip();
  ReflectOnBoundary();
}
