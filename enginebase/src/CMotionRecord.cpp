/*
 * Holds only the motion record's defaulted destructor.
 */
#include "enginebase/CMotionRecord.h"

CMotionRecord::~CMotionRecord() = default;
