#pragma once
// The pictures of a slide show as a report list, one row per slide: the file's name, its folder
// and an icon by picture type. Pictures are added by the open prompt or by dropping files and
// folders (everything inside a folder and its subfolders); a file that does not load as a
// picture is left out and named in one message. Selected rows can be removed or moved up and
// down as one block that keeps its order.
#include <vector>

#include "objectviews/CObjectListControl.h"
#include "objectviews/CObjectListDisplay.h"
#include "win32/Shell.h"
#include "winkit/CBitmapLoader.h"

class CDirectoryPath;
class CFilePath;
class CPath;
class CSlideInfo;
class CSlideShow;

class CBitmapFileListControl : public CObjectListControl {
 public:
  // The bound show, null for none.
  CSlideShow* GetSlideShow() const;

  void CreateListHeaders() override;
  UINT GetImageListResource(int& width, int& height) override;
  // Column 0 the file's name, 1 its folder, any other "Error".
  CString GetObjectText(CPersistObject* object, int column, bool fullText) override;
  // 1 for GIF, 2 for JPEG, 0 for any other picture.
  int GetObjectImage(CPersistObject* object) override;

  // Appends a slide of the picture at `path` with its size; false when it does not load.
  virtual bool AddFile(const char* path);
  // The open prompt for pictures, several at once.
  virtual void Add();
  // Removes and deletes the selected slides.
  virtual void Remove();
  // Removes and deletes every slide, the last first.
  virtual void Clear();
  // One message naming the paths' files; nothing for none.
  virtual void InformRejectedFiles(const std::vector<CPath*>& rejected);
  // The selected slides, in list order, as one block just before the slide above the first of
  // them (or just after the slide below the last of them); nothing when that slide is missing.
  // Moved slides take the show's slide duration.
  void MoveUp();
  void MoveDown();

  // A folder imports everything in it; a file that AddFile refuses goes into `rejected`.
  void ImportPath(const std::vector<CPath*>& paths, std::vector<CPath*>& rejected);
  void ImportPath(CPath* path, std::vector<CPath*>& rejected);
  void ImportPath(CDirectoryPath* folder, std::vector<CPath*>& rejected);
  void ImportPath(CFilePath* file, std::vector<CPath*>& rejected);

  CPersistList* GetList(CPersistObject* object) override;
  CObjectDisplay* CreateChildDisplay(CPersistObject* item) override;

 protected:
  int OnCreate(LPCREATESTRUCT create);
  void OnDropFiles(HDROP drop);
  DECLARE_MESSAGE_MAP()

 private:
  void ImportFile(CPath* file, std::vector<CPath*>& rejected);
  // The selected rows' slides, in list order.
  std::vector<CSlideInfo*> GetSelectedSlides();
  // Takes the slides out of the show and deselects every row.
  void TakeOut(CSlideShow& show, const std::vector<CSlideInfo*>& slides);
  // Puts the slide back at the index, its row selected.
  void PutBack(CSlideShow& show, CSlideInfo* slide, int index);

  CBitmapLoader mLoader;
};

// One row.
class CBitmapFileListDisplay : public CObjectListDisplay {
 public:
  explicit CBitmapFileListDisplay(CObjectDisplay* parent) : CObjectListDisplay(parent) {}
};
