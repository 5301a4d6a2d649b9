/*
 * Lists the images of a slide show and lets the user add, remove and reorder them. Files come from
 * a prompt or a drop, pass through the ImportPath overloads and end in AddFile, which makes a
 * slide of an image that loads; the rest are collected and reported together. Edits go to the
 * slide show, and the rows stand for its slides. Moving takes the selected slides out and puts
 * them back elsewhere, so they must not be deleted on removal.
 */
#include "mediaui/CBitmapFileListControl.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "mediadata/CSlideShow.h"
#include "mediaui/ResourceIds.h"
#include "mediaui/UBatchListTexts.h"
#include "mfc/CWaitCursor.h"
#include "uikit/CDirectoryPath.h"
#include "uikit/CDropFileList.h"
#include "uikit/CFilePath.h"
#include "uikit/CFilePrompter.h"
#include "uikit/CRegistry.h"
#include "uikit/StWindowUpdate.h"
#include "winkit/UFileUtils.h"

BEGIN_MESSAGE_MAP(CBitmapFileListControl, CObjectListControl)
ON_WM_CREATE()
ON_WM_DROPFILES()
END_MESSAGE_MAP()

CSlideShow* CBitmapFileListControl::GetSlideShow() const {
  CPersistObject* object = GetObject();
  // An object of another type gives null just like no object, so the editing methods then do
  // nothing.
  return object && object->IsInstanceOf(CSlideShow::kType) ? static_cast<CSlideShow*>(object) : nullptr;
}

void CBitmapFileListControl::CreateListHeaders() { UBatchListTexts::InsertColumns(*this, {{"File", 160}, {"Path", 360}}); }

UINT CBitmapFileListControl::GetImageListResource(int& width, int& height) {
  width = 16;
  height = 16;
  return mediaui::kBitmapFileListImagesId;
}

CString CBitmapFileListControl::GetObjectText(CPersistObject* object, int column, bool) {
  // The cast is unchecked and relies on the list holding nothing but slides.
  const CPersistFile& file = static_cast<CSlideInfo*>(object)->GetImageFile();
  switch (column) {
    case 0:
      return file.GetFileNameOnly();
    case 1:
      return file.GetPathOnly();
    default:
      return "Error";
  }
}

int CBitmapFileListControl::GetObjectImage(CPersistObject* object) {
  CString extension = UFileUtils::GetFileExtension(static_cast<CSlideInfo*>(object)->GetImageFile().GetFilePath());
  extension.MakeLower();
  // Lower case was forced above, so "PHOTO.JPG" also gets image 2. Image 0 serves bitmaps and
  // whatever else is not named here.
  if (extension == "gif") return 1;
  if (extension == "jpg" || extension == "jpeg" || extension == "jfif") return 2;
  return 0;
}

bool CBitmapFileListControl::AddFile(const char* path) {
  CSlideShow* show = GetSlideShow();
  // Loading comes before the slide is made, so a file that fails leaves the show untouched.
  if (!show || !mLoader.Load(path)) return false;
  auto* slide = new CSlideInfo;
  slide->GetImageFile().SetFilePath(path);
  slide->SetWidth(static_cast<unsigned short>(mLoader.GetWidth()));
  // The loader gives the rows top-down, its height negated.
  slide->SetHeight(static_cast<unsigned short>(std::abs(mLoader.GetHeight())));
  // The show now holds the slide; Remove and Clear delete it after taking it out.
  show->AddSlide(slide);
  mLoader.Detach();
  return true;
}

void CBitmapFileListControl::Add() {
  StWindowUpdate frozen(this);
  CRegistry registry("Open", "Graph Type");
  CFilePrompter prompter(&registry);
  prompter.AddFilter("*.bmp", "Windows Bitmap (*.bmp)");
  prompter.AddFilter("*.jpg;*.jpeg;*.jfif", "JPEG Interchange Format(*.jpg;*.jpeg;*.jfif)");
  prompter.AddFilter("*.gif", "Graphic Interchange Format(*.gif)");
  if (!prompter.PromptOpen(true)) return;
  CWaitCursor wait;
  // This vector owns the paths, while the two below only point to them, so it must live until the
  // rejected ones have been reported.
  std::vector<std::unique_ptr<CFilePath>> files;
  std::vector<CPath*> paths, rejected;
  for (int i = 0; i < prompter.GetSelectedCount(); ++i) {
    files.push_back(std::make_unique<CFilePath>(prompter.GetFile(i)));
    paths.push_back(files.back().get());
  }
  ImportPath(paths, rejected);
  InformRejectedFiles(rejected);
}

void CBitmapFileListControl::Remove() {
  CSlideShow* show = GetSlideShow();
  if (!show) return;
  // The selection is a separate copy, so removing slides does not disturb the loop.
  for (CSlideInfo* slide : GetSelectedSlides()) {
    show->RemoveSlide(slide);
    delete slide;
  }
}

void CBitmapFileListControl::Clear() {
  CSlideShow* show = GetSlideShow();
  if (!show) return;
  // Nothing stays selected while the slides behind the rows are deleted.
  SelectAll(false);
  // Backwards, so that a removal does not shift the slides still to be visited.
  for (int i = show->GetSlideCount() - 1; i >= 0; --i) {
    CSlideInfo* slide = show->GetSlide(i);
    show->RemoveSlide(slide);
    delete slide;
  }
}

void CBitmapFileListControl::InformRejectedFiles(const std::vector<CPath*>& rejected) {
  UBatchListTexts::InformRejectedFiles("The following files are not recognizable images:\n", rejected);
}

// With A B C D and C, D selected, first is 2. Taking them out leaves A B; D goes in at 1, then C
// at 1, giving A C D B. Scattered slides are gathered into one block: B and D of A B C D E give B
// D A C E. A selection that starts at the top stays put.
void CBitmapFileListControl::MoveUp() {
  CSlideShow* show = GetSlideShow();
  const std::vector<CSlideInfo*> slides = GetSelectedSlides();
  if (!show || slides.empty()) return;
  const int first = show->GetSlideIndex(slides.front());
  if (first <= 0) return;
  TakeOut(*show, slides);
  // In front of the slide above the block, the last first, so that the block keeps its order.
  for (auto slide = slides.rbegin(); slide != slides.rend(); ++slide) PutBack(*show, *slide, first - 1);
}

// With A B C D and A, B selected, the slide below is C. Taking them out leaves C D, so C is at 0
// and the block goes in at 1 and 2, giving C A B D. A selection that reaches the bottom stays put.
void CBitmapFileListControl::MoveDown() {
  CSlideShow* show = GetSlideShow();
  const std::vector<CSlideInfo*> slides = GetSelectedSlides();
  if (!show || slides.empty()) return;
  const int last = show->GetSlideIndex(slides.back());
  if (last >= show->GetSlideCount() - 1) return;
  // Remembered as a slide and not as an index, because taking out the block moves it up.
  const CSlideInfo* below = show->GetSlide(last + 1);
  TakeOut(*show, slides);
  // After the slide below the block, each after the one before it, so that the block keeps its
  // order.
  int at = show->GetSlideIndex(below) + 1;
  for (CSlideInfo* slide : slides) PutBack(*show, slide, at++);
}

void CBitmapFileListControl::ImportPath(const std::vector<CPath*>& paths, std::vector<CPath*>& rejected) {
  for (CPath* path : paths) ImportPath(path, rejected);
}

void CBitmapFileListControl::ImportPath(CPath* path, std::vector<CPath*>& rejected) {
  if (!path) return;
  // The cast picks the overload for folders; without it this method would call itself with the
  // same path forever. Folders within folders come back here, so the whole tree is imported.
  if (path->IsDir())
    ImportPath(static_cast<CDirectoryPath*>(path), rejected);
  else
    ImportFile(path, rejected);
}

void CBitmapFileListControl::ImportPath(CDirectoryPath* folder, std::vector<CPath*>& rejected) {
  for (int i = 0; i < folder->GetPathCount(); ++i) ImportPath(folder->GetPath(i), rejected);
}

void CBitmapFileListControl::ImportPath(CFilePath* file, std::vector<CPath*>& rejected) { ImportFile(file, rejected); }

void CBitmapFileListControl::ImportFile(CPath* file, std::vector<CPath*>& rejected) {
  // The list receives the caller's pointer, so the caller must keep the path alive until it has
  // reported it.
  if (!AddFile(file->GetFilePath())) rejected.push_back(file);
}

CPersistList* CBitmapFileListControl::GetList(CPersistObject* object) {
  return object && object->IsInstanceOf(CSlideShow::kType) ? &static_cast<CSlideShow*>(object)->GetSlides() : nullptr;
}

CObjectDisplay* CBitmapFileListControl::CreateChildDisplay(CPersistObject*) { return new CBitmapFileListDisplay(this); }

int CBitmapFileListControl::OnCreate(LPCREATESTRUCT create) {
  // The window must exist before it can accept dropped files.
  if (CObjectListControl::OnCreate(create) == -1) return -1;
  DragAcceptFiles();
  return 0;
}

void CBitmapFileListControl::OnDropFiles(HDROP drop) {
  {
    // The inner block ends the life of the dropped paths, and of the pointers to them, before
    // DragFinish frees the drop handle.
    CWaitCursor wait;
    CDropFileList dropped(drop);
    std::vector<CPath*> paths, rejected;
    for (int i = 0; i < dropped.GetPathCount(); ++i) paths.push_back(dropped.GetPath(i));
    ImportPath(paths, rejected);
    InformRejectedFiles(rejected);
  }
  DragFinish(drop);
  Default();
}

std::vector<CSlideInfo*> CBitmapFileListControl::GetSelectedSlides() {
  CPointerList rows;
  // The rows are turned into their slides at once, so callers can go on using the result after the
  // rows are gone.
  GetSelection(rows);
  std::vector<CSlideInfo*> slides;
  for (int i = 0; i < rows.GetItemCount(); ++i)
    slides.push_back(static_cast<CSlideInfo*>(static_cast<CObjectDisplay*>(rows.GetAt(i))->GetObject()));
  return slides;
}

void CBitmapFileListControl::TakeOut(CSlideShow& show, const std::vector<CSlideInfo*>& slides) {
  for (CSlideInfo* slide : slides) show.RemoveSlide(slide);
  // Clears what is still selected, so that afterwards only the rows PutBack selects are marked and
  // the block can be moved again.
  SelectAll(false);
}

void CBitmapFileListControl::PutBack(CSlideShow& show, CSlideInfo* slide, int index) {
  show.AddSlideAt(slide, index);
  // The row is searched for after the insertion and may be missing; the slide is then in place but
  // not selected.
  if (CObjectDisplay* row = FindChildDisplay(slide)) row->Select(true);
}
