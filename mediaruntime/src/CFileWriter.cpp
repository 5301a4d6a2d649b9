/*
 * Writes to a file after clearing away an old one at the same path.
 */
#include "mediaruntime/CFileWriter.h"

#include "dshow/ClassIds.h"
#include "win32/OutputFile.h"

CFileWriter::CFileWriter(CDirectShowGraph* graph, const char* name) : CFileSinkFilter(graph, name) {
  Describe(CLSID_FileWriter, EPromptKind::kDirectX);
}

bool CFileWriter::Create() {
  // Has to come before RemoveOld, so that a file the graph is reading is not handed to it.
  if (TargetIsAnInput()) return false;
  COutputFile::RemoveOld(mFilePath);
  return CFileSinkFilter::Create();
}
