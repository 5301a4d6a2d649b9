#pragma once
// An aspect-placing converter that follows movement like a camera operator: every frame it looks for
// changed pixels, remembers where motion happened during the last motion duration, and glides a
// virtual camera toward the region that holds it, so that the output shows a cropped, enlarged view of
// the action at the output aspect ratio. Without motion the picture keeps the aspect placement; when
// the last motion expires the view stays where it was.
//
// Motion is followed only when one scaler does the conversion; through a bridge frame the picture
// keeps the aspect placement. Convert's time is the stream time of the frame in seconds.
#include "enginebase/CAutoVideoConverter.h"
#include "enginebase/CCameraVelocity.h"
#include "enginebase/CMotionDetector.h"
#include "enginebase/CMotionRecord.h"
#include "enginebase/CPointerList.h"
#include "win32/Types.h"

class CMotionVideoConverter : public CAutoVideoConverter {
 public:
  CMotionVideoConverter() = default;
  ~CMotionVideoConverter() override;

  // Stored for the owner's settings; detection uses the detector's own threshold.
  void SetSensitivity(BYTE sensitivity) { mSensitivity = sensitivity; }
  BYTE GetSensitivity() const { return mSensitivity; }
  // How long a motion keeps the view, in seconds; 0.1 and less are ignored.
  void SetMotionDuration(double duration);
  double GetMotionDuration() const { return mMotionDuration; }

  void Convert(unsigned char* in, unsigned char* out, double time) override;
  // Forgets all motion, then drops the scalers.
  void Reset() override;

 protected:
  // Hands the frame layout to the detector and the camera (each rebuilds only on a change), then
  // places and builds as the base does.
  void Initialize() override;
  void ScaleWithoutBridge(unsigned char* in, unsigned char* out) override;

  // The steps of following the motion of one frame.
  void MotionInput(unsigned char* in);
  void DetectMotionArea(unsigned char* in);
  void RemoveOldMotionRecords();
  // Whether a view was computed, i.e. motion is on record.
  bool AdjustLensPosition();
  // The inclusive edges of all recorded motion, lines counted as the scaler reads them.
  void GetMotionArea(USHORT& x1, USHORT& x2, USHORT& y1, USHORT& y2) const;
  // Widens the edges by an eighth of the extent on each side, within the frame.
  void DetermineVisibleArea(USHORT& x1, USHORT& x2, USHORT& y1, USHORT& y2) const;
  void AdjustForSlowMotion(USHORT& x1, USHORT& x2, USHORT& y1, USHORT& y2);
  // The converter's rectangles that show the area at the output aspect ratio; false when there are no
  // sizes to place in.
  bool CalculateResizingInfo(USHORT x, USHORT y, USHORT width, USHORT height);
  // The converter's rectangles into the scaler, whose setters rebuild its maps on a change.
  void AdjustScalingInfo();

  // The records of motion still in view, oldest first.
  const CPointerList& GetRecords() const { return mRecords; }

 private:
  CMotionRecord* NewRecord();
  void DeleteRecords();
  static CMotionRecord* RecordAt(const CPointerList& list, int index);

  CMotionDetector mDetector;
  CCameraVelocity mCamera;
  CPointerList mRecords;  // owned
  // Expired records, reused so that a frame with motion does not allocate; owned.
  CPointerList mSpareRecords;
  BYTE mSensitivity = 5;
  double mMotionDuration = 1.0;
  double mCurrentTime = 0;
};
