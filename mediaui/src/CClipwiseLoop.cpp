/*
 * Converts a video's slices one after another, with one output file for each slice. CollectItems
 * lists the slices, and ProcessItem sets up the converter for the current one. GetItemOutputPath
 * gives both the conversion and the failure text their file name, so the two agree.
 */
#include "mediaui/CClipwiseLoop.h"

#include "enginebase/UTimecodeUtils.h"
#include "mediaruntime/CVideoConverterAdministrator.h"

CDirectShowAdministrator* CClipwiseLoop::CreateAdministrator() { return new CVideoConverterAdministrator; }

bool CClipwiseLoop::ProcessItem() {
  return RunItem([this](CSliceVideo& video, CSliceDuration& slice) {
    // The cast relies on CreateAdministrator, which makes exactly this type.
    auto& converter = static_cast<CVideoConverterAdministrator&>(*GetAdministrator());
    UDirectShowBridge::Apply(video, slice, converter);
    converter.SetFilePath(GetItemOutputPath(slice));
  });
}

// Numbers count from 1: for input clip.mpg and number 2 the name is clip_2.avi, or clip_2.wmv for
// any container other than AVI. Without a video the name is empty.
CString CClipwiseLoop::GetEncodingFileName(const CSliceVideo* video, int number) {
  CString name;
  if (!video) return name;
  const CString input = video->GetInputFile().GetFileNameWithoutExtension();
  name.Format("%s_%d.%s", static_cast<const char*>(input), number,
              video->GetVideoType().GetSplitterType() == kSplitterAvi ? "avi" : "wmv");
  return name;
}

CString CClipwiseLoop::GetEncodingFilePath() const {
  const CSliceDuration* slice = GetCurrentItem();
  return slice ? GetItemOutputPath(*slice) : CString();
}

void CClipwiseLoop::CollectItems(CSliceVideo& video, std::vector<CSliceDuration*>& slices) {
  for (int i = 0; i < video.GetSliceCount(); ++i) slices.push_back(video.GetSliceAt(i));
}

// Needs a running batch, since GetRunBatch is dereferenced unchecked. The slice's index counts
// from 0, so the first slice gets number 1, as in the names the export prompt lists.
CString CClipwiseLoop::GetItemOutputPath(const CSliceDuration& slice) const {
  const CSliceVideo& video = *GetRunBatch();
  return UDirectShowBridge::GetOutputPath(video, GetEncodingFileName(&video, video.GetSliceIndex(&slice) + 1));
}

CString CClipwiseLoop::GetFailureHeading() const {
  return "The following slices are not converted. Please make sure the input file exists, and the output files "
         "can be written.\n";
}

CString CClipwiseLoop::GetFailureLine(const CSliceDuration& slice) const {
  CString line;
  line.Format("%s (%s - %s)", static_cast<const char*>(GetItemOutputPath(slice)), UTimecodeUtils::Format(slice.GetStart()),
              UTimecodeUtils::Format(slice.GetEnd()));
  return line;
}
