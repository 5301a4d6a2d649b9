#include "enginebase/CCameraVelocity.h"

namespace {

// A leading edge stays in the first half of the frame.
USHORT ClampLeading(SHORT position, USHORT size) {
  if (position < 0) return 0;
  if (position >= size / 2) return static_cast<USHORT>(size / 2 - 1);
  return static_cast<USHORT>(position);
}

// A trailing edge stays in the second half; a negative position reads as beyond the frame.
USHORT ClampTrailing(SHORT position, USHORT size) {
  const auto edge = static_cast<USHORT>(position);
  if (edge >= size) return static_cast<USHORT>(size - 1);
  if (edge < size / 2) return static_cast<USHORT>(size / 2);
  return edge;
}

}  // namespace

CCameraVelocity::~CCameraVelocity() = default;

void CCameraVelocity::SetOriginalWidth(USHORT width) {
  if (width == mOriginalWidth) return;
  mOriginalWidth = width;
  SetWidth(width);
}

void CCameraVelocity::SetOriginalHeight(USHORT height) {
  if (height == mOriginalHeight) return;
  mOriginalHeight = height;
  SetHeight(height);
}

SHORT CCameraVelocity::Move(USHORT position, SHORT& velocity, USHORT target) {
  // 16-bit positions. Each frame the velocity closes 1/32 of its gap to an eighth of the distance
  // left, so the edge speeds up and slows down smoothly instead of jumping.
  const auto p = static_cast<SHORT>(position);
  const auto distance = static_cast<SHORT>(target - p);
  velocity = static_cast<SHORT>(velocity + ((distance - 8 * velocity) >> 5));
  return static_cast<SHORT>(p + velocity);
}

SHORT CCameraVelocity::MoveX1(USHORT target) { return Move(GetLeft(), mLeftVelocity, target); }
SHORT CCameraVelocity::MoveY1(USHORT target) { return Move(GetTop(), mTopVelocity, target); }
SHORT CCameraVelocity::MoveX2(USHORT target) { return Move(GetRight(), mRightVelocity, target); }
SHORT CCameraVelocity::MoveY2(USHORT target) { return Move(GetBottom(), mBottomVelocity, target); }

void CCameraVelocity::ZoomTo(USHORT& x1, USHORT& x2, USHORT& y1, USHORT& y2) {
  const SHORT left = MoveX1(x1);
  const SHORT right = MoveX2(x2);
  const SHORT top = MoveY1(y1);
  const SHORT bottom = MoveY2(y2);
  x1 = ClampLeading(left, mOriginalWidth);
  x2 = ClampTrailing(right, mOriginalWidth);
  y1 = ClampLeading(top, mOriginalHeight);
  y2 = ClampTrailing(bottom, mOriginalHeight);
  Set(x1, y1, static_cast<USHORT>(x2 - x1 + 1), static_cast<USHORT>(y2 - y1 + 1));
}
