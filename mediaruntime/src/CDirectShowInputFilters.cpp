/*
 * Creates the wrappers, then the filters, then connects them, stopping at the first failure.
 */
#include "mediaruntime/CDirectShowInputFilters.h"

bool CDirectShowInputFilters::Create() { return CreateWrappers() && CreateFilters() && ConnectFilters(); }

bool CDirectShowInputFilters::GetPosition(double&) { return false; }
