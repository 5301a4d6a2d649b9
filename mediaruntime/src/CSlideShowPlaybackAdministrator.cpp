/*
 * Shows a slide show on screen by giving it the ordinary playback renderers as output.
 */
#include "mediaruntime/CSlideShowPlaybackAdministrator.h"

#include <memory>

#include "mediaruntime/CPlaybackOutputFilters.h"

bool CSlideShowPlaybackAdministrator::CreateOutputFilters() {
  SetOutputFilters(std::make_unique<CPlaybackOutputFilters>(GetGraph()));
  return GetOutputFilters()->Create();
}
