/*
 * Adding a pass or resetting changes nothing in this class.
 */
#include "mediaruntime/CEncodingPass.h"

CEncodingPass::~CEncodingPass() { Reset(); }

void CEncodingPass::AddPass(CWindowsProgressAction*) {}

void CEncodingPass::Reset() {}
