/*
 * Shows a job's slices on a time line scaled to fit the window, and keeps the slice under the
 * thumb selected. A changed time reaches ReflectTime, which picks the slice there through
 * SetSelection; listeners then hear of it. The selection is a borrowed pointer, so it is dropped
 * when its node is removed or the window lets go of the job.
 */
#include "mediaui/CClipwiseTimelineWindow.h"

#include <algorithm>

#include "mediadata/CSliceVideo.h"
#include "mediaui/CClipwiseNode.h"

BEGIN_MESSAGE_MAP(CClipwiseTimelineWindow, CTimelineWindow)
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CClipwiseTimelineWindow::CClipwiseTimelineWindow() {
  SetThumbBitmapId(kThumbBitmapId);
  SetXOrigin(4);
  SetYOrigin(12);
}

CSliceVideo* CClipwiseTimelineWindow::GetVideo() const { return dynamic_cast<CSliceVideo*>(GetObject()); }

void CClipwiseTimelineWindow::SetSelection(CSliceDuration* slice) {
  if (slice == mSelection) return;
  // Stored before the broadcast, so that a listener asking for the selection gets the new one. The
  // check above keeps an unchanged selection silent.
  mSelection = slice;
  if (GetSafeHwnd()) Invalidate();
  Broadcast(kSliceSelectedMessage, nullptr, nullptr);
}

double CClipwiseTimelineWindow::GetXScale() { return GetVideo() ? GetPixelPerSecond() : 1; }

double CClipwiseTimelineWindow::ValidateTime(double seconds) {
  const CSliceVideo* video = GetVideo();
  // With a duration of 10, a time of -3 becomes 0 and 12 becomes 10. The inner max keeps the upper
  // limit from falling below 0, which clamp does not allow.
  return video ? std::clamp(seconds, 0.0, std::max(0.0, video->GetVideoInput().GetDuration())) : 0;
}

void CClipwiseTimelineWindow::ReflectTime() {
  CTimelineWindow::ReflectTime();
  SelectAtTime();
}

double CClipwiseTimelineWindow::GetPixelPerSecond() {
  const CSliceVideo* video = GetVideo();
  const double duration = video ? video->GetVideoInput().GetDuration() : 0;
  // Avoids a division by zero for an empty job.
  if (duration == 0) return 10;
  CRect client;
  if (GetSafeHwnd()) GetClientRect(&client);
  // The origin is left free on both sides: a client 408 wide with an origin of 4 and a duration of
  // 100 gives 4 pixels per second.
  return (client.Width() - 2 * GetXOrigin()) / duration;
}

// The selection points into the job, which may outlive this window.
void CClipwiseTimelineWindow::Deinitialize() {
  // Written directly and not through SetSelection, so no message goes out while the window is
  // being taken down.
  mSelection = nullptr;
  CTimelineWindow::Deinitialize();
}

bool CClipwiseTimelineWindow::SetObject(CPersistObject* object) {
  const bool changed = CTimelineWindow::SetObject(object);
  ReflectTime();  // the label shows the new job's length, and the slice under the thumb is selected
  return changed;
}

CPersistList* CClipwiseTimelineWindow::GetList(CPersistObject* object) {
  auto* video = dynamic_cast<CSliceVideo*>(object);
  return video ? video->GetSlices() : nullptr;
}

void CClipwiseTimelineWindow::RemoveChildDisplay(CObjectDisplay* child) {
  // Done before the base class removes the node, while its object can still be compared.
  if (child && child->GetObject() == mSelection) SetSelection(nullptr);
  CTimelineWindow::RemoveChildDisplay(child);
}

CObjectDisplay* CClipwiseTimelineWindow::CreateChildDisplay(CPersistObject* object) {
  if (!object) return nullptr;
  // The node comes before the question for the tube height, because the first node's constructor
  // loads the pictures.
  auto* node = new CClipwiseNode(this);
  node->SetVideo(GetVideo());
  SetTubeHeight(static_cast<USHORT>(CClipwiseNode::GetTubeHeight()));
  return node;
}

void CClipwiseTimelineWindow::OnLButtonUp(UINT flags, POINT point) {
  // A scale of 0, as in a window just twice the origin wide, cannot turn a pixel into a time.
  if (GetPixelPerSecond() != 0) {
    SetTime(XToTime(point.x));
    Broadcast(kTimelineTimeDraggedMessage, nullptr, nullptr);
  }
  CTimelineWindow::OnLButtonUp(flags, point);
}

void CClipwiseTimelineWindow::SelectAtTime() {
  // Without a job the selection stays as it is.
  if (CSliceVideo* video = GetVideo()) SetSelection(video->GetSlice(GetTime()));
}
