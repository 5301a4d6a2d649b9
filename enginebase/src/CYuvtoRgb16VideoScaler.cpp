/*
 * Sends colour scaling straight to the YUV conversion, with no luma-only branch.
 */
#include "enginebase/CYuvtoRgb16VideoScaler.h"

CYuvtoRgb16VideoScaler::CYuvtoRgb16VideoScaler() = default;
CYuvtoRgb16VideoScaler::~CYuvtoRgb16VideoScaler() = default;

void CYuvtoRgb16VideoScaler::ColorScaleSelf() { ColorScaleSelfYuvtoRgb(); }
