/*
 * Adds picture size, frame rate and three aspect ratios to a conversion file. Each setter runs its
 * own validator and passes the result to ChangeProperty with a change code and a side-effect
 * method, and returns what ChangeProperty returns. Saving and loading put the inherited part first
 * and then the six values in one fixed order.
 */
#include "mediadata/CConversionVideoFile.h"

#include "enginebase/CPersistStorage.h"

bool CConversionVideoFile::SetWidth(unsigned short width) {
  return ChangeProperty(mWidth, ValidateWidth(width), kConversionVideoFileWidthCode,
                        &CConversionVideoFile::SideEffectWidthChanged);
}

bool CConversionVideoFile::SetHeight(unsigned short height) {
  return ChangeProperty(mHeight, ValidateHeight(height), kConversionVideoFileHeightCode,
                        &CConversionVideoFile::SideEffectHeightChanged);
}

bool CConversionVideoFile::SetFrameRate(double rate) {
  return ChangeProperty(mFrameRate, ValidateFrameRate(rate), kConversionVideoFileFrameRateCode,
                        &CConversionVideoFile::SideEffectFrameRateChanged);
}

bool CConversionVideoFile::SetOriginalAspectRatio(double ratio) {
  // The three ratios are separate properties with their own validators and codes; setting one here
  // does not write the other two.
  return ChangeProperty(mOriginalAspectRatio, ValidateOriginalAspectRatio(ratio),
                        kConversionVideoFileOriginalAspectRatioCode,
                        &CConversionVideoFile::SideEffectOriginalAspectRatioChanged);
}

bool CConversionVideoFile::SetInputAspectRatio(double ratio) {
  return ChangeProperty(mInputAspectRatio, ValidateInputAspectRatio(ratio),
                        kConversionVideoFileInputAspectRatioCode,
                        &CConversionVideoFile::SideEffectInputAspectRatioChanged);
}

bool CConversionVideoFile::SetOutputAspectRatio(double ratio) {
  return ChangeProperty(mOutputAspectRatio, ValidateOutputAspectRatio(ratio),
                        kConversionVideoFileOutputAspectRatioCode,
                        &CConversionVideoFile::SideEffectOutputAspectRatioChanged);
}

void CConversionVideoFile::SaveSelf(CPersistStorage& storage) const {
  CConversionMediaFile::SaveSelf(storage);
  // The values are written without names or tags here, so a new one has to be added at the same
  // place in LoadSelf.
  storage.Save(mWidth);
  storage.Save(mHeight);
  storage.Save(mFrameRate);
  storage.Save(mOriginalAspectRatio);
  storage.Save(mInputAspectRatio);
  storage.Save(mOutputAspectRatio);
}

void CConversionVideoFile::LoadSelf(CPersistStorage& storage) {
  CConversionMediaFile::LoadSelf(storage);
  // The members are filled directly, not through the setters, so the validators and change codes
  // above take no part in loading.
  storage.Load(mWidth);
  storage.Load(mHeight);
  storage.Load(mFrameRate);
  storage.Load(mOriginalAspectRatio);
  storage.Load(mInputAspectRatio);
  storage.Load(mOutputAspectRatio);
}
