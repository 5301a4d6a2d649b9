#pragma once
// The node of a time range on a timeline: it draws the range between the x positions of its
// start and end (the seconds times the window's scale, rounded) and repaints the timeline when
// either moves.
#include "objectviews/CObjectNode.h"

class CDuration;

class CDurationNode : public CObjectNode {
 public:
  explicit CDurationNode(CObjectDisplay* parent) : CObjectNode(parent) {}

  CDuration* GetDuration() const;
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;

  // The x positions of the range's ends, from the axis's origin.
  static USHORT ToPixel(double seconds, double xScale);

 protected:
  void DrawSelf(CDC* dc, double xScale, double yScale, int xOrigin, int yOrigin) override;
  virtual void DrawDuration(CDC* dc, USHORT xStart, USHORT xEnd, int xOrigin, int yOrigin) {}
};
