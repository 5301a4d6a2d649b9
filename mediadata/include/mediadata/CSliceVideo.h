#pragma once
// The document of the slicing editor: a video job whose result is made of an ordered list of
// time slices of its input. The editing operations keep the slices in time order and inside the
// input; every change goes through the slices' setters, so each is announced by its own code.
// Times are seconds; a slice covers its start and its end.
#include "enginebase/CPersistList.h"
#include "mediadata/CConvertVideo.h"
#include "mediadata/CSliceDuration.h"

class CSliceVideo : public CPersistClass<CSliceVideo, CConvertVideo> {
 public:
  static constexpr LONG kType = MakeFourCharCode("sliv");
  static const CMetaClass sMetaClass;
  // Splits, gaps and tails this short or shorter are not made into slices.
  static constexpr double kShortestSlice = 0.1;

  // Input size and frame rate kept, scaled to fit.
  CSliceVideo();
  CSliceVideo(const CSliceVideo& other);
  // The job and copies of the other's slices in place of these.
  CSliceVideo& operator=(const CSliceVideo& other) = default;

  // The list itself, for displays, which listen to it.
  CPersistList* GetSlices() { return &mSlices; }
  int GetSliceCount() const { return mSlices.GetItemCount(); }
  // Null out of range.
  CSliceDuration* GetSliceAt(int index) const;
  // -1 when it is not in the list.
  int GetSliceIndex(const CSliceDuration* slice) const { return mSlices.GetIndex(slice); }
  // Null for the first (last) slice and for one not in the list.
  CSliceDuration* GetPrevious(const CSliceDuration* slice) const;
  CSliceDuration* GetNext(const CSliceDuration* slice) const;

  // The slice that covers the time; at a boundary of two touching slices the later one. Null
  // when none does or no input is loaded.
  CSliceDuration* GetSlice(double time) const;
  // The last slice that ends at or before the time.
  CSliceDuration* GetSliceBefore(double time) const;
  // The first slice that starts at or after the time.
  CSliceDuration* GetSliceAfter(double time) const;

  // Appended; the job owns it. Null is ignored.
  void AddSlice(CSliceDuration* slice);
  // Taken out without being deleted: the caller owns it again.
  void RemoveSlice(CSliceDuration* slice);
  // Splits the slice at the time into two linked halves, or fills the gap from the time to the
  // next slice, or the rest of the input after the last.
  void AddSliceAtTime(double time);
  // Deletes the slice at the time; the one before it is no longer linked.
  void RemoveSliceAtTime(double time);
  // Deletes everything before the time and starts the slice there (the one at the time, else the
  // next). Nothing without an input.
  void TrimLeft(double time);
  // Deletes everything after the time and ends the slice there (the one at the time, else the
  // previous). Nothing without an input.
  void TrimRight(double time);
  // Moves the slice's start, deleting the slices it passes over; an overlapped or linked slice
  // before it ends where it now starts. False for null or a start not before the end.
  bool SetStart(CSliceDuration* slice, double time);
  // Moves the slice's end, deleting the slices it passes over; an overlapped slice after it, or
  // the next one when this slice is linked, starts where it now ends. False for null or an end
  // not after the start.
  bool SetEnd(CSliceDuration* slice, double time);
  // Links (or unlinks) the previous slice to this one and moves this start to its end; false
  // without a previous slice.
  bool SetLinkPrevious(CSliceDuration* slice, bool link);
  // Links (or unlinks) this slice to the next one and moves this end to its start; false without
  // a next slice.
  bool SetLinkNext(CSliceDuration* slice, bool link);
  // Delete the slices before, after, or strictly between (the second after the first); nothing
  // for a slice that is not in the list.
  void RemoveBefore(CSliceDuration* slice);
  void RemoveAfter(CSliceDuration* slice);
  void RemoveBetween(CSliceDuration* first, CSliceDuration* last);
  // Fits the first slice to the input: up to its end, or to 0 with the other slices deleted when
  // no input is loaded.
  void Reset();

  void SaveSelf(CPersistStorage& storage) const override;
  // Reads only slices: an item of any other class ends the list and marks the storage failed.
  void LoadSelf(CPersistStorage& storage) override;

 private:
  // The input's length; 0 while no input is loaded.
  double GetInputDuration() const { return GetVideoInput().GetDuration(); }
  // A slice within the input, not yet in the list; the end is set first, so that the start is
  // not held back by a new slice's end of 0.
  CSliceDuration* MakeSlice(double start, double end, bool link) const;
  void DeleteAt(int index);

  CPersistList mSlices;
};
