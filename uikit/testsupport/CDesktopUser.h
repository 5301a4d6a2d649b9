#pragma once
// A user at the X desktop, outside the program under test: the keyboard and the pointer through
// XTest, and the desktop's own word on what happens (top-level windows shown, retitled and gone,
// files of a folder written and closed, the program's end), heard on a connection of the test's
// own. A wait ends at the word it waits for, early when the program has ended, or at the
// deadline; nothing is polled on a clock.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>


struct _XDisplay;  // Xlib's, kept out of the toolkit's headers with its macros

namespace uitest {

class CDesktopUser {
 public:
  explicit CDesktopUser(int deadlineSeconds = 180);
  ~CDesktopUser();
  CDesktopUser(const CDesktopUser&) = delete;
  CDesktopUser& operator=(const CDesktopUser&) = delete;
  bool Connected() const { return mDisplay != nullptr; }
  // The started program, whose end cuts every wait short.
  void Follow(pid_t program);

  // Keys by their X names, modifiers first, joined by '+': "F10", "shift+Tab", "ctrl+c".
  void Press(const std::string& keys);
  // Each character typed as its key, with Shift where the keyboard needs it.
  void Type(const std::string& text);
  void PointAt(int x, int y);
  void ClickAt(int x, int y);

  // The waits below look at what happened after the last mark.
  void Mark();
  // A top-level window titled `title` shown (mapped, or given that title while shown); false when
  // none came. Where it is comes from the desktop once it is drawn (DesktopWindowRect): the
  // program may place it after it shows.
  bool WaitShown(const std::string& title);
  int TimesShown(const std::string& title) const;
  // The window titled `title` painted since the mark (the program has drawn its widgets there),
  // and when `shows` is given, drawn so that it holds (asked again after each drawing).
  bool WaitDrawn(const std::string& title, const std::function<bool()>& shows = {});
  // No window titled `title` is shown any more.
  bool WaitGone(const std::string& title);
  // A window titled `title` shown since the mark and gone again; a brief one may be gone before
  // its title could be read, so any window shown and gone unread counts as one.
  bool WaitCameAndWent(const std::string& title);
  // `count` menus shown (the toolkit's popup windows of the menu types), the open one included.
  bool WaitMenus(int count);
  // Files of the folder are heard as they are closed after writing, or moved in whole.
  void WatchFolder(const std::string& folder);
  bool WaitWritten(const std::string& path);
  // The program's exit status (as waitpid gives it); -1 when it did not end in time.
  int WaitForExit();
  // The keys that copy (ctrl+c) pressed, and what the desktop's clipboard holds once the
  // program has taken it; empty when nothing came.
  std::string Copied(const std::string& keys);

 private:
  struct SEvent {
    enum class EKind { Shown, Menu, Drawn, Written } kind;
    std::string name;  // the title, or the path written
    unsigned long window = 0;  // the window drawn
  };
  struct SWindow {
    unsigned long id;
    std::string title;
    bool shown;
    unsigned long damage = 0;  // the drawing heard on it
  };
  // Takes what the display, the folders and the program said, waiting for it until `done`
  // holds; false at the deadline or when the program has ended first.
  template <class Done>
  bool Until(Done done);
  bool Hear(int milliseconds);
  void TakeDisplayEvents();
  void TakeFolderEvents();
  void Shown(unsigned long window);
  void Watch(SWindow& window);
  void Drawn(unsigned long damage, unsigned long window);
  SWindow* Known(unsigned long window);
  bool IsMenu(unsigned long window);
  bool IsPainted(unsigned long window);
  void Key(unsigned long keysym, bool down);

  _XDisplay* mDisplay;
  unsigned long mOwnWindow = 0;  // where the clipboard's text is handed
  pid_t mProgram = 0;
  int mProgramHandle = -1;  // readable once the program has ended
  int mFolders = -1;        // inotify
  std::vector<std::pair<int, std::string>> mWatched;
  int mDeadlineSeconds;
  std::vector<SWindow> mWindows;
  std::vector<SEvent> mEvents;
  std::size_t mMark = 0;
  bool mEnded = false;
  int mStatus = -1;
  void* mOldErrorHandler = nullptr;
  int mFixesEvents = 0;  // where the extensions' events start
  int mDamageEvents = 0;
  bool mClipboardTaken = false;
  bool mClipboardCame = false;
  std::string mClipboard;
};

}  // namespace uitest
