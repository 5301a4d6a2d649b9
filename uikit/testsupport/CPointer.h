#pragma once
// The desktop's pointer, moved through XTest on a connection of its own. A move is on the server
// when MoveTo returns: the input that follows, on any connection, finds the pointer there, and the
// program hears the move before it. Unlike the toolkit's simulator, it does not run the program's
// loop until nothing is pending, which does not end while the program stays busy (a clip playing
// on a loaded machine).

struct _XDisplay;  // Xlib's, kept out of the toolkit's headers with its macros

namespace uitest {

class CPointer {
 public:
  CPointer();
  ~CPointer();
  CPointer(const CPointer&) = delete;
  CPointer& operator=(const CPointer&) = delete;

  // Nothing without a display.
  void MoveTo(int x, int y);

 private:
  _XDisplay* mDisplay;
};

}  // namespace uitest
