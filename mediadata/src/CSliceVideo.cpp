/*
 * Cuts a video into a list of time slices that can be split, removed, trimmed and linked. The
 * searches and edits expect the list to be in time order, and edits insert at the index that keeps
 * it so. Moving one edge deletes the slices it passes over and adjusts the neighbour it reaches. A
 * link is kept in the earlier slice of a pair.
 */
#include "mediadata/CSliceVideo.h"

CSliceVideo::CSliceVideo() : mSlices(true, CSliceDuration::kType) {
  CVideoOutput& output = GetVideoType().GetVideoOutput();
  output.SetKeepFrameRate(true);
  output.SetKeepSize(true);
  output.SetScaling(kScaleToFit);
}

// Delegating sets up the typed list before the assignment copies into it.
CSliceVideo::CSliceVideo(const CSliceVideo& other) : CSliceVideo() { *this = other; }

CSliceDuration* CSliceVideo::GetSliceAt(int index) const {
  return static_cast<CSliceDuration*>(mSlices.GetAt(index));
}

CSliceDuration* CSliceVideo::GetPrevious(const CSliceDuration* slice) const {
  const int index = GetSliceIndex(slice);
  // The first slice and a slice not in the list both give null.
  return index > 0 ? GetSliceAt(index - 1) : nullptr;
}

CSliceDuration* CSliceVideo::GetNext(const CSliceDuration* slice) const {
  const int index = GetSliceIndex(slice);
  // For the last slice this relies on GetSliceAt giving null past the end.
  return index >= 0 ? GetSliceAt(index + 1) : nullptr;
}

// A time on a slice's end belongs to the next slice when that starts there, else to this one.
CSliceDuration* CSliceVideo::GetSlice(double time) const {
  if (GetInputDuration() == 0) return nullptr;
  for (int i = 0; i < GetSliceCount(); ++i) {
    CSliceDuration* slice = GetSliceAt(i);
    // Both ends count as inside. With slices 0 to 4 and 4 to 10, time 4 gives the second; with 0
    // to 4 and 6 to 10 it gives the first, and 5 gives null.
    if (time < slice->GetStart() || time > slice->GetEnd()) continue;
    CSliceDuration* next = GetSliceAt(i + 1);
    return time == slice->GetEnd() && next && next->GetStart() == time ? next : slice;
  }
  return nullptr;
}

CSliceDuration* CSliceVideo::GetSliceBefore(double time) const {
  // Searching from the back finds the nearest slice that ends at or before the time.
  for (int i = GetSliceCount() - 1; i >= 0; --i)
    if (GetSliceAt(i)->GetEnd() <= time) return GetSliceAt(i);
  return nullptr;
}

CSliceDuration* CSliceVideo::GetSliceAfter(double time) const {
  for (int i = 0; i < GetSliceCount(); ++i)
    if (GetSliceAt(i)->GetStart() >= time) return GetSliceAt(i);
  return nullptr;
}

void CSliceVideo::AddSlice(CSliceDuration* slice) {
  if (slice) mSlices.Add(slice);
}

void CSliceVideo::RemoveSlice(CSliceDuration* slice) { mSlices.Remove(slice); }

// Returns a new slice that is not yet in the list; the caller has to put it there.
CSliceDuration* CSliceVideo::MakeSlice(double start, double end, bool link) const {
  auto* slice = new CSliceDuration;
  slice->SetMax(GetInputDuration());
  // The end goes before the start, because a slice refuses a start past its present end.
  slice->SetEnd(end);
  slice->SetStart(start);
  slice->SetLinkNext(link);
  return slice;
}

void CSliceVideo::DeleteAt(int index) {
  CSliceDuration* slice = GetSliceAt(index);
  // Taking a slice out of the list does not free it, so the delete follows. Pointers to it are
  // invalid afterwards.
  mSlices.Remove(slice);
  delete slice;
}

void CSliceVideo::AddSliceAtTime(double time) {
  if (CSliceDuration* slice = GetSlice(time)) {
    // Neither half of a split may be kShortestSlice or less.
    if (time - slice->GetStart() <= kShortestSlice || slice->GetEnd() - time <= kShortestSlice)
      return;
    // End and link are read before the slice is cut. Splitting 0 to 10 at 4 leaves 0 to 4, linked
    // to a new 4 to 10 that takes over the old link.
    const double end = slice->GetEnd();
    const bool link = slice->GetLinkNext();
    slice->SetEnd(time);
    slice->SetLinkNext(true);
    mSlices.AddAt(MakeSlice(time, end, link), GetSliceIndex(slice) + 1);
  } else if (CSliceDuration* after = GetSliceAfter(time)) {
    if (after->GetStart() - time <= kShortestSlice) return;
    // In a gap the new slice runs from the time to the next slice's start and goes in front of
    // that slice.
    mSlices.AddAt(MakeSlice(time, after->GetStart(), false), GetSliceIndex(after));
  } else if (GetInputDuration() - time > kShortestSlice) {
    // Behind the last slice the new one runs to the end of the input.
    mSlices.Add(MakeSlice(time, GetInputDuration(), false));
  }
}

void CSliceVideo::RemoveSliceAtTime(double time) {
  CSliceDuration* slice = GetSlice(time);
  if (!slice) return;
  // The previous slice loses its link, since the slice it pointed to goes away. This must come
  // before the deletion, while the slice can still be looked up.
  if (CSliceDuration* previous = GetPrevious(slice)) previous->SetLinkNext(false);
  DeleteAt(GetSliceIndex(slice));
}

void CSliceVideo::TrimLeft(double time) {
  if (GetInputDuration() == 0) return;
  CSliceDuration* slice = GetSlice(time);
  // A time in a gap takes the next slice and stretches it: with 0 to 4 and 6 to 10, trimming at 5
  // leaves 5 to 10.
  if (!slice) slice = GetSliceAfter(time);
  if (!slice) return;
  RemoveBefore(slice);
  slice->SetStart(time);
}

void CSliceVideo::TrimRight(double time) {
  if (GetInputDuration() == 0) return;
  CSliceDuration* slice = GetSlice(time);
  // The mirror of TrimLeft: with 0 to 4 and 6 to 10, trimming at 5 leaves 0 to 5.
  if (!slice) slice = GetSliceBefore(time);
  if (!slice) return;
  RemoveAfter(slice);
  slice->SetEnd(time);
}

bool CSliceVideo::SetStart(CSliceDuration* slice, double time) {
  if (!slice || time >= slice->GetEnd()) return false;
  // The neighbour is the slice under the new start, or the nearest one before it if the time lies
  // in a gap or in the slice itself.
  CSliceDuration* other = GetSlice(time);
  if (!other || other == slice) other = GetSliceBefore(time);
  if (other)
    RemoveBetween(other, slice);
  else
    RemoveBefore(slice);
  slice->SetStart(time);
  // With 0 to 4, 5 to 7 and 8 to 10, moving the third start to 3 deletes the middle slice and cuts
  // the first to 0 to 3. A linked neighbour also grows to follow a start moved later.
  if (other && (other->GetEnd() > time || other->GetLinkNext())) other->SetEnd(slice->GetStart());
  return true;
}

bool CSliceVideo::SetEnd(CSliceDuration* slice, double time) {
  if (!slice || slice->GetStart() >= time) return false;
  CSliceDuration* other = GetSlice(time);
  if (!other || other == slice) other = GetSliceAfter(time);
  if (other)
    RemoveBetween(slice, other);
  else
    RemoveAfter(slice);
  slice->SetEnd(time);
  // With 0 to 4, 5 to 7 and 8 to 10, moving the first end to 9 deletes the middle slice and leaves
  // 9 to 10 as the last. The neighbour takes the end the slice accepted, which its maximum may
  // have lowered.
  if (other && (other->GetStart() < time || slice->GetLinkNext())) other->SetStart(slice->GetEnd());
  return true;
}

bool CSliceVideo::SetLinkPrevious(CSliceDuration* slice, bool link) {
  CSliceDuration* previous = GetPrevious(slice);
  if (!previous) return false;
  // The flag belongs to the earlier slice, so it is set there and not on the given one.
  previous->SetLinkNext(link);
  slice->SetStart(previous->GetEnd());
  return true;
}

bool CSliceVideo::SetLinkNext(CSliceDuration* slice, bool link) {
  CSliceDuration* next = GetNext(slice);
  if (!next) return false;
  slice->SetLinkNext(link);
  slice->SetEnd(next->GetStart());
  return true;
}

void CSliceVideo::RemoveBefore(CSliceDuration* slice) {
  // Each deletion moves the rest down, so index 0 is deleted again and again. An index of 0 or
  // below deletes nothing.
  for (int count = GetSliceIndex(slice); count > 0; --count) DeleteAt(0);
}

void CSliceVideo::RemoveAfter(CSliceDuration* slice) {
  const int index = GetSliceIndex(slice);
  // Without this check an index of -1 would empty the whole list.
  if (index < 0) return;
  for (int i = GetSliceCount() - 1; i > index; --i) DeleteAt(i);
}

void CSliceVideo::RemoveBetween(CSliceDuration* first, CSliceDuration* last) {
  const int firstIndex = GetSliceIndex(first);
  const int lastIndex = GetSliceIndex(last);
  if (firstIndex < 0 || lastIndex <= firstIndex) return;
  // Going backwards keeps the remaining indexes valid; both outer slices stay.
  for (int i = lastIndex - 1; i > firstIndex; --i) DeleteAt(i);
}

// With an input the first slice reaches to its end; without one the list shrinks to one slice at
// 0. A maximum once known stays (the slice refuses a maximum of 0).
void CSliceVideo::Reset() {
  const double input = GetInputDuration();
  if (input != 0) {
    if (CSliceDuration* first = GetSliceAt(0)) {
      first->SetMax(input);
      // Uses the maximum the slice holds after SetMax, so the new limit has to be in place first.
      first->SetEnd(first->GetMax());
    }
    return;
  }
  for (int i = GetSliceCount() - 1; i > 0; --i) DeleteAt(i);
  if (CSliceDuration* first = GetSliceAt(0)) {
    // Start goes to 0 first: with a start of 2, an end of 0 would be refused and the old end kept.
    first->SetStart(0);
    first->SetMax(0);
    first->SetEnd(0);
  }
}

void CSliceVideo::SaveSelf(CPersistStorage& storage) const {
  CConvertVideo::SaveSelf(storage);
  // The list follows the video settings, and LoadSelf reads in that order.
  mSlices.Save(storage);
}

void CSliceVideo::LoadSelf(CPersistStorage& storage) {
  CConvertVideo::LoadSelf(storage);
  mSlices.Load(storage);
}
