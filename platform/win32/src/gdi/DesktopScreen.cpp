/*
 * Reads the X root window and the pointer into plain memory and XORs a dotted rectangle onto the
 * screen. The free functions at the end share one lazily built CDisplay, which holds the
 * connection, the screen's metrics and the images reused between reads. The metrics are set once
 * in its constructor and read without the lock. Calls that talk to the server afterwards check
 * Connection() first, then hold Lock() until they are done with the result. Pixels go from Read()
 * through CopyImage() into the caller's buffer.
 */
#include "DesktopScreen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xfixes.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace gdi::desktop {
namespace {

// A shared-memory image of one size, kept for the next read of that size.
struct SSharedImage {
  XImage* image = nullptr;
  // The XImage keeps a pointer to this record, so it must stay at one address while the image
  // lives; as part of the single CDisplay it does.
  XShmSegmentInfo segment{};
};

class CDisplay {
 public:
  static CDisplay& Get() {
    // A local static is initialised once even when threads race for the first call, so the
    // constructor needs no lock.
    static CDisplay display;
    return display;
  }
  // Read() and XorContext() don't take it themselves: the caller must hold it.
  std::mutex& Lock() { return mLock; }
  Display* Connection() { return mDisplay; }
  Window Root() const { return mRoot; }
  bool HasFixes() const { return mFixes; }
  SIZE Size() const { return mSize; }
  int Bits() const { return mBits; }

  // The screen's pixels of `area`, which lies on the screen; null when the server gives none.
  // The image stays the display's until the next read.
  XImage* Read(const RECT& area) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    // When XShmGetImage fails, only this read falls back to XGetImage; when Shared() fails it
    // clears mShared, and later reads skip the shared path.
    if (mShared && Shared(width, height) &&
        XShmGetImage(mDisplay, mRoot, mCached.image, area.left, area.top, AllPlanes))
      return mCached.image;
    // XGetImage allocates a new image each time, so the previous one is freed here. mPlain then
    // takes the result even when it is null, so a freed image is not destroyed again.
    if (mPlain) XDestroyImage(mPlain);
    mPlain = XGetImage(mDisplay, mRoot, area.left, area.top, static_cast<unsigned>(width),
                       static_cast<unsigned>(height), AllPlanes, ZPixmap);
    return mPlain;
  }

  GC XorContext() {
    if (!mXor) {
      XGCValues values{};
      values.function = GXxor;
      // White ^ black turns each of the two into the other. With white 0xFFFFFF and black 0, the
      // pixel 0x123456 becomes 0xEDCBA9, and a second pass brings it back.
      values.foreground = WhitePixel(mDisplay, DefaultScreen(mDisplay)) ^ BlackPixel(mDisplay, DefaultScreen(mDisplay));
      // Without this the windows covering the root would clip the drawing, and only bare desktop
      // would change.
      values.subwindow_mode = IncludeInferiors;
      mXor = XCreateGC(mDisplay, mRoot, GCFunction | GCForeground | GCSubwindowMode, &values);
    }
    return mXor;
  }

 private:
  CDisplay() {
    const char* name = std::getenv("DISPLAY");
    // On failure mDisplay stays null and the metrics stay zero; callers tell by Connection().
    if (!name || !*name || !(mDisplay = XOpenDisplay(name))) return;
    const int screen = DefaultScreen(mDisplay);
    mRoot = RootWindow(mDisplay, screen);
    mSize = {DisplayWidth(mDisplay, screen), DisplayHeight(mDisplay, screen)};
    int count = 0;
    // The depth counts colour bits, not storage, so the size of a stored pixel comes from the
    // server's format for that depth. mBits stays 0 if none matches.
    if (XPixmapFormatValues* formats = XListPixmapFormats(mDisplay, &count)) {
      for (int i = 0; i < count; ++i)
        if (formats[i].depth == DefaultDepth(mDisplay, screen)) mBits = formats[i].bits_per_pixel;
      XFree(formats);
    }
    int event = 0, error = 0;
    mFixes = XFixesQueryExtension(mDisplay, &event, &error) != 0;
    // Shared memory only with a server on this machine that offers it.
    mShared = XShmQueryExtension(mDisplay) != 0;
  }

  // Makes mCached fit this size, keeping the present image when both dimensions match, so repeated
  // reads of one area size set up nothing new.
  bool Shared(int width, int height) {
    if (mCached.image && mCached.image->width == width && mCached.image->height == height) return true;
    Forget();
    const int screen = DefaultScreen(mDisplay);
    XImage* image = XShmCreateImage(mDisplay, DefaultVisual(mDisplay, screen), static_cast<unsigned>(DefaultDepth(mDisplay, screen)),
                                    ZPixmap, nullptr, &mCached.segment, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!image) return mShared = false;
    mCached.segment.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * image->height, IPC_CREAT | 0600);
    if (mCached.segment.shmid < 0) {
      // mCached.image is still null here, so Forget() would do nothing and the image has to be
      // freed directly.
      XDestroyImage(image);
      return mShared = false;
    }
    mCached.segment.shmaddr = image->data = static_cast<char*>(shmat(mCached.segment.shmid, nullptr, 0));
    mCached.segment.readOnly = False;
    // shmat reports failure as -1, not null.
    const bool attached = mCached.segment.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(mDisplay, &mCached.segment);
    XSync(mDisplay, False);
    // Marked for removal now: it goes when both sides have detached.
    shmctl(mCached.segment.shmid, IPC_RMID, nullptr);
    // Set before `attached` is tested, because Forget() returns at once while there is no cached
    // image.
    mCached.image = image;
    if (!attached) {
      Forget();
      return mShared = false;
    }
    return true;
  }

  void Forget() {
    if (!mCached.image) return;
    XShmDetach(mDisplay, &mCached.segment);
    XSync(mDisplay, False);
    if (mCached.segment.shmaddr && mCached.segment.shmaddr != reinterpret_cast<char*>(-1)) shmdt(mCached.segment.shmaddr);
    // The pixels lay in the segment just unmapped; with a null pointer XDestroyImage won't try to
    // free them.
    mCached.image->data = nullptr;
    XDestroyImage(mCached.image);
    mCached = {};
  }

  std::mutex mLock;
  Display* mDisplay = nullptr;
  Window mRoot = 0;
  SIZE mSize{};
  int mBits = 0;
  bool mFixes = false;
  bool mShared = false;
  SSharedImage mCached;
  XImage* mPlain = nullptr;
  GC mXor = nullptr;
};

// One channel of a pixel by its mask, as 8 bits.
BYTE Channel(unsigned long pixel, unsigned long mask) {
  // A zero mask has no set bit, so the loop below would not end.
  if (!mask) return 0;
  int shift = 0;
  while (!(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  // The shifted mask is also the channel's largest value, which scales it to 0-255. For the mask
  // 0xF800 the shift is 11 and the mask becomes 31: a value of 31 gives 255, and 16 gives 16 * 255
  // / 31 = 131.
  const unsigned long value = (pixel >> shift) & mask;
  return static_cast<BYTE>(value * 255 / mask);
}

// The image's pixels into `bgrx` at column `x`, row `y` of rows `stride` bytes apart.
void CopyImage(XImage* image, BYTE* bgrx, LONG stride, LONG x, LONG y) {
  // True when the image's bytes already have the order of the target, so whole rows can be copied
  // instead of taking each pixel apart.
  const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst && image->red_mask == 0xFF0000 &&
                      image->green_mask == 0xFF00 && image->blue_mask == 0xFF;
  for (int row = 0; row < image->height; ++row) {
    BYTE* to = bgrx + (y + row) * stride + x * 4;
    if (direct) {
      std::memcpy(to, image->data + static_cast<std::size_t>(row) * image->bytes_per_line, static_cast<std::size_t>(image->width) * 4);
      continue;
    }
    for (int column = 0; column < image->width; ++column, to += 4) {
      const unsigned long pixel = XGetPixel(image, column, row);
      to[0] = Channel(pixel, image->blue_mask);
      to[1] = Channel(pixel, image->green_mask);
      to[2] = Channel(pixel, image->red_mask);
      to[3] = 0;
    }
  }
}

}  // namespace

bool ScreenSize(SIZE* size) {
  CDisplay& display = CDisplay::Get();
  if (!display.Connection()) return false;
  *size = display.Size();
  return true;
}

int BitsPerPixel() { return CDisplay::Get().Bits(); }

// `bgrx` must hold width * height * 4 bytes for the whole of `area`, not just its visible part. An
// area entirely off the screen is a success with a black buffer.
bool ReadPixels(const RECT& area, BYTE* bgrx) {
  CDisplay& display = CDisplay::Get();
  if (!display.Connection()) return false;
  const LONG width = area.right - area.left, height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return false;
  std::memset(bgrx, 0, static_cast<std::size_t>(width) * height * 4);
  const RECT screen{0, 0, display.Size().cx, display.Size().cy};
  // The server rejects a rectangle that reaches beyond the root, so only the visible part is asked
  // for; the rest keeps the zeros.
  const RECT on{std::max(area.left, screen.left), std::max(area.top, screen.top), std::min(area.right, screen.right),
                std::min(area.bottom, screen.bottom)};
  if (on.left >= on.right || on.top >= on.bottom) return true;
  // Held through CopyImage() too: the image belongs to the display, and another thread's read
  // could overwrite or free it.
  const std::lock_guard<std::mutex> hold(display.Lock());
  XImage* image = display.Read(on);
  if (!image) return false;
  // For an area of {-10, -5, 90, 95} the visible part starts at 0, 0 and lands at column 10, row
  // 5, in rows of 400 bytes.
  CopyImage(image, bgrx, width * 4, on.left - area.left, on.top - area.top);
  return true;
}

bool ReadCursor(SCursorImage* cursor) {
  CDisplay& display = CDisplay::Get();
  if (!display.Connection() || !display.HasFixes()) return false;
  const std::lock_guard<std::mutex> hold(display.Lock());
  XFixesCursorImage* image = XFixesGetCursorImage(display.Connection());
  if (!image) return false;
  // This is where the hot spot is, so the picture's top left corner lies at position minus
  // hotSpot.
  cursor->position = {image->x, image->y};
  cursor->hotSpot = {image->xhot, image->yhot};
  cursor->width = image->width;
  cursor->height = image->height;
  cursor->serial = image->cursor_serial;
  // The pixels are unsigned longs, 64 bits here, holding 32 each.
  cursor->argb.resize(static_cast<std::size_t>(image->width) * image->height);
  for (std::size_t i = 0; i < cursor->argb.size(); ++i) cursor->argb[i] = static_cast<uint32_t>(image->pixels[i]);
  XFree(image);
  return true;
}

bool InvertFocusRect(const RECT& rect) {
  CDisplay& display = CDisplay::Get();
  if (!display.Connection() || rect.right <= rect.left || rect.bottom <= rect.top) return false;
  const std::lock_guard<std::mutex> hold(display.Lock());
  Display* connection = display.Connection();
  const GC context = display.XorContext();
  const int l = rect.left, t = rect.top, r = rect.right - 1, b = rect.bottom - 1;
  // The dots of the border, each pixel once (the corners are shared), as DrawFocusRect draws.
  std::vector<XPoint> dots;
  // The rectangle {0, 0, 5, 4} has r = 4 and b = 3: this loop gives x = 0, 2, 4 on rows 0 and 3,
  // the next one gives row 2 at columns 0 and 4.
  for (int x = l; x <= r; x += 2) {
    dots.push_back({static_cast<short>(x), static_cast<short>(t)});
    // In a rectangle one pixel high both rows are the same, and a second dot would XOR the first
    // away.
    if (b != t) dots.push_back({static_cast<short>(x), static_cast<short>(b)});
  }
  for (int y = t + 2; y < b; y += 2) {
    dots.push_back({static_cast<short>(l), static_cast<short>(y)});
    if (r != l) dots.push_back({static_cast<short>(r), static_cast<short>(y)});
  }
  XDrawPoints(connection, display.Root(), context, dots.data(), static_cast<int>(dots.size()), CoordModeOrigin);
  XSync(connection, False);
  return true;
}

}  // namespace gdi::desktop
