#pragma once
// Suspends the drawing of one window while a group of windows is moved. The system holds one
// locked window at a time and any release ends it: when guards nest, the inner one's end also
// ends the outer lock, and a lock taken while another is held has no effect.
class CWnd;

class StWindowUpdate {
 public:
  // A null window locks nothing.
  explicit StWindowUpdate(CWnd* window);
  StWindowUpdate(const StWindowUpdate&) = delete;
  StWindowUpdate& operator=(const StWindowUpdate&) = delete;
  ~StWindowUpdate();

 private:
  CWnd* mWindow;
};
