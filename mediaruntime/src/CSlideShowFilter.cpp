/*
 * Feeds a list of still pictures to a source filter and can name the picture that failed. The
 * slides are gathered before Create, which hands them to the filter through its settings
 * interface.
 */
#include "mediaruntime/CSlideShowFilter.h"

#include <climits>
#include <vector>

#include "win32/CodePage.h"

CSlideShowFilter::CSlideShowFilter(CDirectShowGraph* graph, const char* name) : TSettingsSource(graph, name) {
  Describe(CLSID_StillPicturesSource, EPromptKind::kReinstall);
}

bool CSlideShowFilter::Create() {
  if (!CreateWithSettings()) return false;
  mSettings->SetWidth(GetSlideWidth());
  mSettings->SetHeight(GetSlideHeight());
  // Entries without a path are skipped, so positions in the filter's list can differ from those
  // here.
  for (const SSlide& slide : GetSlides())
    if (!slide.path.IsEmpty()) mSettings->AddFile(Utf8ToWide(slide.path).c_str(), slide.duration, slide.aspectRatio);
  ResetSlides();
  return true;
}

CString CSlideShowFilter::GetFailedFile() {
  int index = -1;
  // Compared with S_OK rather than SUCCEEDED, so S_FALSE also means no file failed and yields an
  // empty string.
  if (!mSettings || mSettings->GetFailedFile(&index) != S_OK) return CString();
  // No path the file system takes is longer.
  std::vector<OLECHAR> path(PATH_MAX + 1);
  double duration = 0, aspectRatio = 0;
  if (FAILED(mSettings->GetFile(index, path.data(), static_cast<int>(path.size()), &duration, &aspectRatio)))
    return CString();
  return CString(WideToUtf8(path.data()).c_str());
}
