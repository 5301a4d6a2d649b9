/*
 * Supplies the shared tee base with the Smart Tee's class id and pin tags.
 */
#include "mediaruntime/CSmartTeeFilter.h"

#include "dshow/ClassIds.h"

CSmartTeeFilter::CSmartTeeFilter(CDirectShowGraph* graph, const char* name)
    : CTeeFilter(graph, name, CLSID_SmartTee, "Preview", "Capture") {}
