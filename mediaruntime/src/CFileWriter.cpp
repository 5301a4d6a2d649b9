#include "mediaruntime/CFileWriter.h"

#include "dshow/ClassIds.h"
#include "winkit/UFileUtils.h"

CFileWriter::CFileWriter(CDirectShowGraph* graph, const char* name) : CFileSinkFilter(graph, name) {
  Describe(CLSID_FileWriter, EPromptKind::kDirectX);
}

bool CFileWriter::Create() {
  if (TargetIsAnInput()) return false;
  UFileUtils::DeleteFileA(mFilePath);
  return CFileSinkFilter::Create();
}
