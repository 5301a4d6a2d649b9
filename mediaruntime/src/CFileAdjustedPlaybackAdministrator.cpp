/*
 * Previews a file at a fixed width, with the height worked out from the output aspect ratio.
 */
#include "mediaruntime/CFileAdjustedPlaybackAdministrator.h"

#include <cmath>
#include <memory>

#include "mediaruntime/CPreviewOutputFilters.h"

USHORT CFileAdjustedPlaybackAdministrator::GetPreviewHeight(double outputAspectRatio) {
  // Written as a negation so that NaN is caught too; a test for <= 0 would let it through to the
  // division.
  if (!(outputAspectRatio > 0)) return 480;
  // Adding 0.5 before floor rounds to the nearest line: 359.6 becomes 360, 359.4 becomes 359.
  return static_cast<USHORT>(std::floor(kPreviewWidth / outputAspectRatio + 0.5));
}

bool CFileAdjustedPlaybackAdministrator::CreateOutputFilters() {
  auto preview = std::make_unique<CPreviewOutputFilters>(GetGraph());
  preview->SetWidth(kPreviewWidth);
  preview->SetHeight(GetPreviewHeight(mOutputAspectRatio));
  preview->SetInputAspectRatio(mInputAspectRatio);
  preview->SetOutputAspectRatio(mOutputAspectRatio);
  preview->SetScaling(mScaling);
  CPreviewOutputFilters* created = preview.get();
  SetOutputFilters(std::move(preview));
  return created->Create();
}
