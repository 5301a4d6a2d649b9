#pragma once
// The time line of a slicing job: a node per slice, the job's input length across the window's
// width, the time kept within [0, input length], the slice under the thumb as the selection
// (kSliceSelectedMessage when it changes), and a click that sets the time under the pointer.
// The selection is this timeline's own and goes with the window.
#include "mediaui/CTimelineWindow.h"

class CSliceDuration;
class CSliceVideo;

constexpr LONG kSliceSelectedMessage = 7730943;

class CClipwiseTimelineWindow : public CTimelineWindow {
 public:
  static constexpr UINT kThumbBitmapId = 11053;

  CClipwiseTimelineWindow();

  void SetSelection(CSliceDuration* slice);
  CSliceDuration* GetSelection() const { return mSelection; }
  CSliceVideo* GetVideo() const;

  double GetXScale() override;
  // Between 0 and the input's length; 0 without a job.
  double ValidateTime(double seconds) override;
  void ReflectTime() override;
  // The width between the margins per second of the input; 10 without a job or a length.
  double GetPixelPerSecond() override;
  void Deinitialize() override;

  bool SetObject(CPersistObject* object) override;
  CPersistList* GetList(CPersistObject* object) override;
  void RemoveChildDisplay(CObjectDisplay* child) override;
  CObjectDisplay* CreateChildDisplay(CPersistObject* object) override;

 protected:
  void OnLButtonUp(UINT flags, POINT point);
  DECLARE_MESSAGE_MAP()

 private:
  // The job's slice at the time.
  void SelectAtTime();

  CSliceDuration* mSelection = nullptr;
};
