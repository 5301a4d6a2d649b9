#pragma once
// A time line: a band in which the nodes of the displayed object's ranges are drawn, a thumb at
// the current time that the pointer drags, and at the right a label with the current time and
// the whole length. The time maps to x by the pixels per second, from the x origin on; the band
// starts at the y origin. Setting another time moves the thumb and tells the display's listeners
// (kTimelineTimeSetMessage); a drag of the thumb sets the time from its centre and says so
// (kTimelineTimeDraggedMessage). UI thread only.
#include "mfc/CStatic.h"
#include "mediaui/CTimelineThumb.h"
#include "objectviews/CObjectNodeWindow.h"
#include "uikit/CWindowLocator.h"

constexpr LONG kTimelineTimeSetMessage = 8830042;
constexpr LONG kTimelineTimeDraggedMessage = 8830043;

class CTimelineWindow : public CObjectNodeWindow {
 public:
  static constexpr UINT kTimeLabelId = 1001;

  CTimelineWindow();

  double GetTime() const { return mTime; }
  // The time as ValidateTime allows it; an equal time changes nothing.
  void SetTime(double seconds);
  // The current time and the displayed job's length ("00:00:01:15/00:00:04:00"); empty without
  // a job.
  CString GetTimeText();
  bool IsDragging() const { return mDragging; }
  // The thumb's drag with the pointer, in screen coordinates.
  void StartDragging();
  void Dragging();
  void StopDragging();
  void DragThumb(const CPoint& point);

  void Draw(CDC* dc) override;
  // White, with the band's frame.
  void DrawBackground(CDC* dc) override;
  virtual bool Initialize();
  virtual void Deinitialize();
  virtual double ValidateTime(double seconds) { return seconds; }
  // The thumb at the time (unless it is being dragged), and the label.
  virtual void ReflectTime();
  // The time under the thumb's centre.
  virtual void DragTime();
  virtual double GetPixelPerSecond() { return 10; }
  virtual void DrawTime(CDC* dc) {}

  // Display side: the thumb's broadcasts; a node's change repaints; a node per range.
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override;
  void DisplayChanged(CObjectDisplay* display) override;
  CObjectDisplay* CreateChildDisplay(CPersistObject* object) override;

  CTimelineThumb& GetThumb() { return mThumb; }
  CStatic& GetTimeLabel() { return mTimeLabel; }
  USHORT GetTubeHeight() const { return mTubeHeight; }

 protected:
  void SetThumbBitmapId(UINT id) { mThumbBitmapId = id; }
  void SetTubeHeight(USHORT height) { mTubeHeight = height; }
  // The x of a time on the axis, and the time of an x (no bounds).
  int TimeToX(double seconds);
  double XToTime(int x);

  int OnCreate(LPCREATESTRUCT create);
  void OnDestroy();
  void OnSize(UINT type, int width, int height);
  HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
  DECLARE_MESSAGE_MAP()

 private:
  static CPoint CursorPosition();

  CWindowLocator mLabelLocator;
  CTimelineThumb mThumb;
  CStatic mTimeLabel;
  UINT mThumbBitmapId = 0;
  bool mDragging = false;
  CPoint mDragPoint;
  USHORT mTubeHeight = 14;
  double mTime = 0;
};
