#pragma once
// A child window that shows a picture file stretched to its client area; it paints nothing
// while it has no picture.
#include <memory>

#include "mfc/CWnd.h"
#include "mfc/MessageMap.h"
#include "winkit/CBitmapResizer.h"

class CBitmapWindow : public CWnd {
 public:
  CBitmapWindow();
  ~CBitmapWindow() override;

  // The picture, loaded and scaled to the client area when the window next paints.
  void Load(const char* path);

 protected:
  int OnCreate(LPCREATESTRUCT create);
  void OnSize(UINT type, int width, int height);
  void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  void FitToClient();

  std::unique_ptr<CBitmapResizer> mResizer;
};
