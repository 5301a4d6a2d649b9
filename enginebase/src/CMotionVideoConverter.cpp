/*
 * Zooms the picture onto recent motion. For each frame ScaleWithoutBridge first runs MotionInput,
 * which records the detected box, drops expired records and moves the visible area towards the
 * union of the remaining ones; the base class then scales with that placement. Live records sit in
 * mRecords and expired ones in mSpareRecords for reuse, and this class owns both sets.
 */
#include "enginebase/CMotionVideoConverter.h"

#include <algorithm>
#include <new>

namespace {

// Widens the inclusive span [low, high] by an eighth of its extent on each side, within [0, size).
void Widen(USHORT& low, USHORT& high, USHORT size) {
  // For 80 to 239 in a width of 640 the margin is 159 / 8 = 19, which widens the span to 61 to
  // 258.
  const USHORT margin = static_cast<USHORT>((high - low) / 8);
  low = low > margin ? static_cast<USHORT>(low - margin) : 0;
  // Up to the last pixel: motion at the edge stays in view.
  high = static_cast<USHORT>(std::min(high + margin, size - 1));
}

}  // namespace

CMotionVideoConverter::~CMotionVideoConverter() { DeleteRecords(); }

void CMotionVideoConverter::SetMotionDuration(double duration) {
  // Durations of 0.1 or less are ignored and the earlier value stays.
  if (duration > 0.1) mMotionDuration = duration;
}

void CMotionVideoConverter::Convert(unsigned char* in, unsigned char* out, double time) {
  // Stored before the conversion, because new records are stamped with it and old ones are aged
  // against it.
  mCurrentTime = time;
  CAutoVideoConverter::Convert(in, out, time);
}

void CMotionVideoConverter::Reset() {
  DeleteRecords();
  CAutoVideoConverter::Reset();
}

void CMotionVideoConverter::DeleteRecords() {
  for (CPointerList* list : {&mRecords, &mSpareRecords}) {
    for (int i = 0; i < list->GetItemCount(); ++i) delete RecordAt(*list, i);
    list->RemoveAll();
  }
}

CMotionRecord* CMotionVideoConverter::RecordAt(const CPointerList& list, int index) {
  return static_cast<CMotionRecord*>(list.GetAt(index));
}

// The detector and the camera get the original frame size, not the zoomed input area, so motion
// boxes stay in full-frame coordinates whatever the current zoom.
void CMotionVideoConverter::Initialize() {
  mDetector.SetInputColor(GetInputColor());
  mDetector.SetOriginalWidth(GetOriginalWidth());
  mDetector.SetOriginalHeight(GetOriginalHeight());
  mDetector.SetInputImageWidth(static_cast<SHORT>(GetInputImageWidth()));
  mCamera.SetOriginalWidth(GetOriginalWidth());
  mCamera.SetOriginalHeight(GetOriginalHeight());
  CAutoVideoConverter::Initialize();
}

void CMotionVideoConverter::ScaleWithoutBridge(unsigned char* in, unsigned char* out) {
  MotionInput(in);
  CAutoVideoConverter::ScaleWithoutBridge(in, out);
}

// Detection comes first, so this frame's motion already counts in its own placement. When
// AdjustLensPosition fails, the scaler keeps its last placement.
void CMotionVideoConverter::MotionInput(unsigned char* in) {
  DetectMotionArea(in);
  RemoveOldMotionRecords();
  if (AdjustLensPosition()) AdjustScalingInfo();
}

void CMotionVideoConverter::DetectMotionArea(unsigned char* in) {
  mDetector.SetInputData(in);
  mDetector.Scale();
  if (mDetector.GetLastMotion() != 1) return;
  CMotionRecord* record = NewRecord();
  // Without memory for a record this motion is skipped and the conversion goes on.
  if (!record) return;
  USHORT x, y, width, height;
  mDetector.GetMotionRect(x, y, width, height);
  record->Set(x, y, width, height);
  record->SetTime(mCurrentTime);
  mRecords.Add(record);
}

CMotionRecord* CMotionVideoConverter::NewRecord() {
  // Taken from the end of the list, the same index that is removed below.
  const int spare = mSpareRecords.GetItemCount() - 1;
  if (spare < 0) return new (std::nothrow) CMotionRecord;
  CMotionRecord* record = RecordAt(mSpareRecords, spare);
  mSpareRecords.RemoveAt(spare);
  return record;
}

void CMotionVideoConverter::RemoveOldMotionRecords() {
  const double oldest = mCurrentTime - mMotionDuration;
  // Walking backwards keeps the indices still to visit valid after a removal. With a duration of 3
  // at time 10, a record from 7 stays and one from 6.9 goes.
  for (int i = mRecords.GetItemCount() - 1; i >= 0; --i) {
    CMotionRecord* record = RecordAt(mRecords, i);
    if (record->GetTime() >= oldest) continue;
    mRecords.RemoveAt(i);
    mSpareRecords.Add(record);
  }
}

bool CMotionVideoConverter::AdjustLensPosition() {
  // Without live records the view stays where it is; it does not zoom back out.
  if (!mRecords.GetItemCount()) return false;
  USHORT x1, x2, y1, y2;
  GetMotionArea(x1, x2, y1, y2);
  DetermineVisibleArea(x1, x2, y1, y2);
  // Replaces the wanted edges with the camera's next step towards them, so the rectangle computed
  // below is the smoothed one.
  AdjustForSlowMotion(x1, x2, y1, y2);
  return CalculateResizingInfo(x1, y1, static_cast<USHORT>(x2 - x1 + 1), static_cast<USHORT>(y2 - y1 + 1));
}

// Needs at least one record, which AdjustLensPosition checks. The edges are inclusive: left 20
// with width 10 ends at 29.
void CMotionVideoConverter::GetMotionArea(USHORT& x1, USHORT& x2, USHORT& y1, USHORT& y2) const {
  const CMotionRecord* first = RecordAt(mRecords, 0);
  x1 = first->GetLeft();
  y1 = first->GetTop();
  x2 = static_cast<USHORT>(x1 + first->GetWidth() - 1);
  y2 = static_cast<USHORT>(y1 + first->GetHeight() - 1);
  for (int i = 1; i < mRecords.GetItemCount(); ++i) {
    const CMotionRecord* record = RecordAt(mRecords, i);
    x1 = std::min(x1, record->GetLeft());
    y1 = std::min(y1, record->GetTop());
    x2 = std::max<USHORT>(x2, static_cast<USHORT>(record->GetLeft() + record->GetWidth() - 1));
    y2 = std::max<USHORT>(y2, static_cast<USHORT>(record->GetTop() + record->GetHeight() - 1));
  }
  // The detector counts lines in stored order; a flipped scaler counts them from the last one.
  if (GetFlip()) {
    const USHORT last = static_cast<USHORT>(GetOriginalHeight() - 1);
    const USHORT top = y1;
    y1 = static_cast<USHORT>(last - y2);
    y2 = static_cast<USHORT>(last - top);
  }
}

void CMotionVideoConverter::DetermineVisibleArea(USHORT& x1, USHORT& x2, USHORT& y1, USHORT& y2) const {
  Widen(x1, x2, GetOriginalWidth());
  Widen(y1, y2, GetOriginalHeight());
}

void CMotionVideoConverter::AdjustForSlowMotion(USHORT& x1, USHORT& x2, USHORT& y1, USHORT& y2) {
  mCamera.ZoomTo(x1, x2, y1, y2);
}

bool CMotionVideoConverter::CalculateResizingInfo(USHORT x, USHORT y, USHORT width, USHORT height) {
  CArea area, input, output;
  area.Set(x, y, width, height);
  // On failure neither the input nor the output placement is touched.
  if (!GetAspectRatioConverter().GetInclusiveIoRect(area, input, output)) return false;
  PlaceInput(input.GetLeft(), input.GetTop(), input.GetWidth(), input.GetHeight());
  PlaceOutput(output.GetLeft(), output.GetTop(), output.GetWidth(), output.GetHeight());
  return true;
}

// The placement was set on this converter; the scaler sees it only once it is copied over.
void CMotionVideoConverter::AdjustScalingInfo() {
  CopyInputInfo(GetScaler1());
  CopyOutputInfo(GetScaler1());
}
