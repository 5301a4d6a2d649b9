/*
 * Supplies the shared tee base with the Infinite Tee's class id and output pin tags.
 */
#include "mediaruntime/CInfinitePinTeeFilter.h"

#include "dshow/ClassIds.h"

CInfinitePinTeeFilter::CInfinitePinTeeFilter(CDirectShowGraph* graph, const char* name)
    : CTeeFilter(graph, name, CLSID_InfTee, "Output1", "Output2") {}
