#include "mediaruntime/CSlideShowFilter.h"

#include "enginebase/UStringBuffer.h"

CSlideShowFilter::CSlideShowFilter(CDirectShowGraph* graph, const char* name) : TSettingsSource(graph, name) {
  Describe(CLSID_StillPicturesSource, EPromptKind::kReinstall);
}

bool CSlideShowFilter::Create() {
  if (!CreateWithSettings()) return false;
  mSettings->SetWidth(GetSlideWidth());
  mSettings->SetHeight(GetSlideHeight());
  for (const SSlide& slide : GetSlides())
    if (!slide.path.IsEmpty()) mSettings->AddFile(UStringBuffer::ToWide(slide.path), slide.duration, slide.aspectRatio);
  ResetSlides();
  return true;
}
