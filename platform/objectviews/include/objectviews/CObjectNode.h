#pragma once
// A display node drawn by a node window: the window hands it the scales and origins of its
// drawing, and the node draws its object in DrawSelf.
#include "objectviews/CObjectControlDisplay.h"

class CDC;

class CObjectNode : public CObjectControlDisplay {
 public:
  explicit CObjectNode(CObjectDisplay* parent) : CObjectControlDisplay(parent) {}

  void Draw(CDC* dc, double xScale, double yScale, int xOrigin, int yOrigin) {
    DrawSelf(dc, xScale, yScale, xOrigin, yOrigin);
  }

 protected:
  virtual void DrawSelf(CDC* dc, double xScale, double yScale, int xOrigin, int yOrigin) {}
};
