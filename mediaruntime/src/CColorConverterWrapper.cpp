/*
 * Passes size, aspect ratio and scaling fields to the converter's own interface. Create applies
 * them to the new filter; Update sends changed fields to an existing one and does nothing before
 * that.
 */
#include "mediaruntime/CColorConverterWrapper.h"

#include "mediaruntime/TComRef.h"

CColorConverterWrapper::~CColorConverterWrapper() { CColorConverterWrapper::Release(); }

bool CColorConverterWrapper::Create() {
  if (!CDirectShowFilter::Create()) return false;
  if (!mConverter) mFilter->QueryInterface(IID_IColorConverterFilter, reinterpret_cast<void**>(&mConverter));
  if (!mConverter) return false;
  mConverter->SetAutoSize(mAutoSize);
  if (!mAutoSize) {
    mConverter->SetWidth(mWidth);
    mConverter->SetHeight(mHeight);
  }
  // A ratio of zero means the converter follows its stream, or for the output its input, and no
  // number is sent.
  mConverter->SetUseStreamAspectRatio(mInputAspectRatio == 0);
  if (mInputAspectRatio != 0) mConverter->SetInputAspectRatio(mInputAspectRatio);
  mConverter->SetUseInputAspectRatio(mOutputAspectRatio == 0);
  if (mOutputAspectRatio != 0) mConverter->SetOutputAspectRatio(mOutputAspectRatio);
  mConverter->SetVideoScaling(mScaling);
  return true;
}

void CColorConverterWrapper::Update() {
  if (!mConverter) return;
  // Here the size alone decides, not mAutoSize: 640 by 0 makes everything automatic, and neither
  // sizes nor ratios are sent.
  const bool automatic = mWidth == 0 || mHeight == 0;
  mConverter->SetAutoSize(automatic);
  mConverter->SetUseStreamAspectRatio(automatic);
  mConverter->SetUseInputAspectRatio(automatic);
  if (automatic) return;
  mConverter->SetWidth(mWidth);
  mConverter->SetHeight(mHeight);
  mConverter->SetInputAspectRatio(mInputAspectRatio);
  mConverter->SetOutputAspectRatio(mOutputAspectRatio);
  mConverter->SetVideoScaling(mScaling);
}

void CColorConverterWrapper::Release() {
  ReleaseRef(mConverter);
  CProcessingFilter::Release();
}
