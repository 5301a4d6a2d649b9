/*
 * Creates the wrappers before the filters, and by default refuses to connect or to report times.
 */
#include "mediaruntime/CDirectShowOutputFilters.h"

bool CDirectShowOutputFilters::Create() { return CreateWrappers() && CreateFilters(); }

bool CDirectShowOutputFilters::Connect(CFilterPin*, CFilterPin*) { return false; }

bool CDirectShowOutputFilters::GetPosition(double&) { return false; }

bool CDirectShowOutputFilters::QueryTime(double&) { return false; }
