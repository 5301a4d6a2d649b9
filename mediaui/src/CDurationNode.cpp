/*
 * Turns a duration's start and end into pixels for a derived node to draw, and redraws when either
 * time changes.
 */
#include "mediaui/CDurationNode.h"

#include "mediadata/CDuration.h"

CDuration* CDurationNode::GetDuration() const { return dynamic_cast<CDuration*>(GetObject()); }

bool CDurationNode::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  if ((code == kDurationStartCode || code == kDurationEndCode) && sender == GetObject()) {
    DisplayChanged(this);
    return true;
  }
  return CObjectNode::Respond(code, sender, value1, value2);
}

USHORT CDurationNode::ToPixel(double seconds, double xScale) {
  // Rounds to the nearest pixel: 2.7 seconds at 4 pixels per second is 10.8 and gives 11. Results
  // must fit in 16 bits.
  return static_cast<USHORT>(static_cast<int>(seconds * xScale + 0.5));
}

void CDurationNode::DrawSelf(CDC* dc, double xScale, double, int xOrigin, int yOrigin) {
  const CDuration* duration = GetDuration();
  if (!duration) return;
  DrawDuration(dc, ToPixel(duration->GetStart(), xScale), ToPixel(duration->GetEnd(), xScale), xOrigin, yOrigin);
}
