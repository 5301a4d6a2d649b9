/*
 * Sets up the sculpture effect with four fixed constructor arguments.
 */
#include "enginebase/CLineArtVideoEffect.h"

CLineArtVideoEffect::CLineArtVideoEffect() : CSculptureVideoEffect(16, 16, 239, 12) {}
