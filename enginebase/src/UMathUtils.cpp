/*
 * Rounds by adding one half and cutting off the fraction: 2.5 gives 3.
 */
#include "enginebase/UMathUtils.h"

LONG UMathUtils::Round(double x) { return static_cast<LONG>(x + 0.5); }

LONGLONG UMathUtils::Round64(double x) { return static_cast<LONGLONG>(x + 0.5); }
