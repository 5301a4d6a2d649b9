#pragma once
// Base of the input sets that read one file: the source wrapper "File", given the file's path,
// and the splitter wrapper "Splitter" of the container, if the container needs one. Each
// container type has a set of its own (FileInputSets.h, CAsfFileInputFilters.h,
// CQuickTimeFileInputFilters.h); UFiltersUtils makes the set for a type.
//
// Subclass guide: MakeSource and MakeSplitter name the wrappers (made once, by CreateWrappers);
// the candidate decoder types of the container come from UInputCandidates.
#include <new>

#include "mediaruntime/CDecodingInputFilters.h"
#include "mediaruntime/CFileSourceFilter.h"
#include "mfc/CString.h"

class CFileInputFilters : public CDecodingInputFilters {
 public:
  using CDecodingInputFilters::CDecodingInputFilters;

  // The file; set before Create.
  void SetFilePath(const char* path) { mFilePath = path; }
  const CString& GetFilePath() const { return mFilePath; }

  // Makes the source (once) with the file's path, then the splitter; false without a source.
  bool CreateWrappers() override;
  // The position of the splitter, else the audio decoder, the video decoder or the source.
  bool GetPosition(double& seconds) override;

 protected:
  // The source wrapper named "File"; the file source the graph picks, unless overridden.
  virtual CFileSourceFilter* MakeSource();
  // The splitter wrapper named "Splitter"; none unless overridden.
  virtual CSplitterFilter* MakeSplitter() { return nullptr; }

  CString mFilePath;
};

// The decoder types each container's set tries, in order.
class UInputCandidates {
 public:
  UInputCandidates() = delete;

  // Appends the container's list; nothing for a container without one.
  static void FillVideo(ESplitterType container, CVideoCandidates& list);
  static void FillAudio(ESplitterType container, CAudioCandidates& list);
  // The AVI splitter's list for a video stream of this subtype (its four-character code).
  static void FillAviVideo(const GUID& subType, CVideoCandidates& list);
};

// A file set with a splitter of its own class and its container's candidate lists.
template <typename Splitter, ESplitterType Container>
class TSplitterFileInputFilters : public CFileInputFilters {
 public:
  using CFileInputFilters::CFileInputFilters;

  void FillVideoCandidates(CVideoCandidates& list, const GUID&, const GUID&, const GUID&) override {
    UInputCandidates::FillVideo(Container, list);
  }
  void FillAudioCandidates(CAudioCandidates& list, const GUID&, const GUID&, const GUID&) override {
    UInputCandidates::FillAudio(Container, list);
  }

 protected:
  CSplitterFilter* MakeSplitter() override { return new (std::nothrow) Splitter(mGraph, "Splitter"); }
};
