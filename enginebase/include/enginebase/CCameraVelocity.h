#pragma once
// A virtual camera over a frame: the area is the camera rectangle, and each edge moves toward its
// target with a velocity of its own, damped so that the view glides instead of jumping. The left and
// top edges stay in the left and top halves of the frame, the right and bottom edges in the right and
// bottom halves.
#include "enginebase/CArea.h"
#include "win32/Types.h"

class CCameraVelocity : public CArea {
 public:
  CCameraVelocity() = default;
  ~CCameraVelocity() override;

  // The frame's size. A new value also makes the camera that wide (high), keeping its left (top) edge;
  // the same value again keeps the camera where it is.
  void SetOriginalWidth(USHORT width);
  void SetOriginalHeight(USHORT height);
  USHORT GetOriginalWidth() const { return mOriginalWidth; }
  USHORT GetOriginalHeight() const { return mOriginalHeight; }

  USHORT GetRight() const { return static_cast<USHORT>(GetLeft() + GetWidth() - 1); }
  USHORT GetBottom() const { return static_cast<USHORT>(GetTop() + GetHeight() - 1); }

  // One step of an edge toward a target; the new position, not yet applied to the rectangle.
  SHORT MoveX1(USHORT target);
  SHORT MoveY1(USHORT target);
  SHORT MoveX2(USHORT target);
  SHORT MoveY2(USHORT target);

  // One step of all four edges toward the given edges (inclusive), kept in their halves of the frame;
  // the camera takes the result, which is also written back.
  void ZoomTo(USHORT& x1, USHORT& x2, USHORT& y1, USHORT& y2);

 private:
  static SHORT Move(USHORT position, SHORT& velocity, USHORT target);

  USHORT mOriginalWidth = 0;
  USHORT mOriginalHeight = 0;
  SHORT mLeftVelocity = 0;
  SHORT mTopVelocity = 0;
  SHORT mRightVelocity = 0;
  SHORT mBottomVelocity = 0;
};
