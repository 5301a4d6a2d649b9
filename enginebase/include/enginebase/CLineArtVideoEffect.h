#pragma once
// Line drawing: flat areas become light and every edge, in either direction, dark.
#include "enginebase/CSculptureVideoEffect.h"

class CLineArtVideoEffect : public CSculptureVideoEffect {
 public:
  CLineArtVideoEffect();
};
