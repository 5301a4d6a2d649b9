#pragma once
// A window of another program for the tests that reach beyond the program's own windows (window
// pickers, screen grabs): titled, undecorated, filled with one colour, at a place of the screen,
// on an X connection of its own; gone with the object.

struct _XDisplay;  // Xlib's, kept out of the toolkit's headers with its macros

namespace uitest {

class COtherProgram {
 public:
  // A maximised window says so in its desktop state, as a window manager would have set it.
  COtherProgram(const char* title, int x, int y, int width, int height, bool maximised = false);
  ~COtherProgram();
  COtherProgram(const COtherProgram&) = delete;
  COtherProgram& operator=(const COtherProgram&) = delete;
  bool Made() const { return mDisplay != nullptr; }

 private:
  _XDisplay* mDisplay;
  unsigned long mWindow = 0;
};

}  // namespace uitest
