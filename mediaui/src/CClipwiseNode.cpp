/*
 * Draws one slice of the time line as a tube with two end caps and a stretched middle. The
 * pictures are shared by the nodes and counted: the first constructor loads them and the last
 * destructor frees them. A change of the slice's link to its successor redraws the node, while
 * changes of its times are left to the base class.
 */
#include "mediaui/CClipwiseNode.h"

#include "mediadata/CSliceVideo.h"
#include "mediaui/CClipwiseTimelineWindow.h"

CClipwiseNode::SPictures CClipwiseNode::sPictures;

CClipwiseNode::CClipwiseNode(CObjectDisplay* parent) : CDurationNode(parent) { Load(); }

CClipwiseNode::~CClipwiseNode() { Unload(); }

CSliceDuration* CClipwiseNode::GetSlice() const { return dynamic_cast<CSliceDuration*>(GetObject()); }

bool CClipwiseNode::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  if (code == kSliceDurationLinkNextCode && sender == GetObject()) {
    DisplayChanged(this);
    return true;
  }
  return CDurationNode::Respond(code, sender, value1, value2);
}

bool CClipwiseNode::IsSelected() const {
  const auto* timeline = dynamic_cast<const CClipwiseTimelineWindow*>(GetParentDisplay());
  // Compared by identity with the time line's selection, so the node keeps no selected state of
  // its own. Under another kind of parent it counts as not selected.
  return timeline && GetSlice() && timeline->GetSelection() == GetSlice();
}

void CClipwiseNode::DrawDuration(CDC* dc, USHORT xStart, USHORT xEnd, int xOrigin, int y) {
  const CSliceDuration* slice = GetSlice();
  // A height of 0 means the tube picture was not loaded, so nothing is drawn.
  if (!slice || !sPictures.tubeHeight) return;
  const CSliceDuration* previous = mVideo ? mVideo->GetPrevious(slice) : nullptr;
  const CSliceDuration* next = mVideo ? mVideo->GetNext(slice) : nullptr;
  const bool selected = IsSelected();
  SPicture& tube = selected ? sPictures.select : sPictures.tube;
  SPicture& cut = selected ? sPictures.cutSelect : sPictures.cut;
  const int height = sPictures.tubeHeight;
  const int left = xOrigin + xStart, right = xOrigin + xEnd;
  // The link is stored on the earlier slice, so the left cap asks the previous slice and the right
  // cap asks this one. Linked neighbours thus both show the cut picture at their common edge.
  if (previous && previous->GetLinkNext()) dc->BitBlt(left, y, kCapWidth, height, &cut.dc, 0, 0, SRCCOPY);
  else dc->BitBlt(left, y, kCapWidth, height, &tube.dc, 0, 0, SRCCOPY);
  // A slice narrower than both caps draws no middle: its caps overlap.
  const int middle = xEnd - xStart - 2 * kCapWidth;
  // The source leaves out both caps of the tube picture, so just its middle is stretched and the
  // caps keep their width.
  if (middle > 0)
    dc->StretchBlt(left + kCapWidth, y, middle, height, &tube.dc, kCapWidth, 0, sPictures.tubeWidth - 2 * kCapWidth,
                   height, SRCCOPY);
  if (next && slice->GetLinkNext())
    dc->BitBlt(right - kCapWidth, y, kCapWidth, height, &cut.dc, sPictures.cutWidth - kCapWidth, 0, SRCCOPY);
  else
    dc->BitBlt(right - kCapWidth, y, kCapWidth, height, &tube.dc, sPictures.tubeWidth - kCapWidth, 0, SRCCOPY);
}

void CClipwiseNode::Load() {
  // Raises the count even when the pictures are already there, so that each constructor is matched
  // by one Unload.
  if (sPictures.references++ > 0) return;
  const std::pair<SPicture*, UINT> pictures[] = {
      {&sPictures.tube, kTubeId}, {&sPictures.cut, kTubeCutId}, {&sPictures.select, kTubeSelectId},
      {&sPictures.cutSelect, kTubeCutSelectId}};
  // Stops at the first picture that fails to load. Later ones then have no handle, and the loop
  // below skips them.
  for (const auto& [picture, id] : pictures)
    if (!picture->bitmap.LoadBitmap(id)) break;
  BITMAP size{};
  if (sPictures.tube.bitmap.GetSafeHandle() && sPictures.tube.bitmap.GetBitmap(&size)) {
    sPictures.tubeWidth = size.bmWidth;
    sPictures.tubeHeight = size.bmHeight;
  }
  if (sPictures.cut.bitmap.GetSafeHandle() && sPictures.cut.bitmap.GetBitmap(&size)) sPictures.cutWidth = size.bmWidth;
  for (const auto& [picture, id] : pictures) {
    if (!picture->bitmap.GetSafeHandle()) continue;
    if (!picture->dc.GetSafeHdc()) picture->dc.CreateCompatibleDC(nullptr);
    picture->dc.SelectObject(&picture->bitmap);
  }
}

void CClipwiseNode::Unload() {
  if (--sPictures.references > 0) return;
  for (SPicture* picture : {&sPictures.tube, &sPictures.cut, &sPictures.select, &sPictures.cutSelect}) {
    // The device context goes before its bitmap, because GDI does not delete a bitmap that is
    // still selected into one.
    picture->dc.DeleteDC();
    picture->bitmap.DeleteObject();
  }
  // Zeroed so that DrawDuration draws nothing until a later Load has measured the pictures again.
  sPictures.tubeWidth = sPictures.tubeHeight = sPictures.cutWidth = 0;
}
