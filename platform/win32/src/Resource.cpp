// The resource store: registrations by module, and the objects made from resources.
#include "win32/Resource.h"

#include <dlfcn.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "THandleTable.h"
#include "WindowCore.h"
#include "gdi/BitmapStore.h"
#include "win32/Error.h"
#include "win32/Icon.h"
#include "win32/Keyboard.h"
#include "win32/WindowBackend.h"

// What an HRSRC points to. It keeps its own module and entry, so GetResourceModule and
// LockResource can answer from the handle without the store's lock.
struct HRSRC__ {
  HMODULE module;
  SResourceEntry entry;
};

// Icons and cursors share this form and the sIcons table. One loaded from a resource points at the
// registered data, which must outlive the handle; a standard cursor has just its id; one made from
// bitmaps points into its own `made`.
struct HICON__ {
  const SIconResource* resource;  // null for a standard cursor
  int standardId;
  std::unique_ptr<SIconResource> made;  // the pixels of an icon made from bitmaps
};

// The entries are copied from the resource, so a loaded table doesn't depend on its registration
// staying.
struct HACCEL__ {
  std::vector<ACCEL> entries;
};

namespace {

// `module` and `entry` are what a search compares, while `found` is the part whose address
// FindResourceA gives out.
struct SRegistered {
  HMODULE module;
  SResourceEntry entry;
  HRSRC__ found;
};

struct SStore {
  std::mutex lock;
  // Held by pointer so that growth of the vector doesn't move an SRegistered, whose `found` may
  // already be in a caller's hands as an HRSRC.
  std::vector<std::unique_ptr<SRegistered>> entries;  // in registration order
  std::vector<HMODULE> order;                          // modules in registration order
};

// Made at first use, so registrations in static initialisers find it ready, and never deleted, so
// those destroyed at exit can still take its lock.
SStore& Store() {
  static auto* store = new SStore;
  return *store;
}

HMODULE ProgramModule() {
  static HMODULE program = [] {
    void* handle = dlopen(nullptr, RTLD_LAZY);
    if (handle) dlclose(handle);  // the program stays loaded; the handle stays its name
    return static_cast<HMODULE>(handle);
  }();
  return program;
}

// The search order of a null module: the program, then the libraries as they registered.
std::vector<HMODULE> SearchOrderLocked(HMODULE module) {
  // Reads Store().order, so the caller holds the lock. A given module is searched alone, with no
  // fallback to the others.
  if (module) return {module};
  std::vector<HMODULE> order{ProgramModule()};
  // The program may have registered too. Skipping it here keeps it from being searched twice,
  // which would make EnumResourceNamesA report its resources twice: an order of A, program, B
  // becomes program, A, B.
  for (HMODULE each : Store().order)
    if (each != ProgramModule()) order.push_back(each);
  return order;
}

THandleTable<HICON__> sIcons;
THandleTable<HACCEL__> sAccelerators;

HBITMAP MakeBitmap(const SPixels& pixels, int scale = 1) {
  // An absent drawing has no size and gives no bitmap. A drawing with a size but no bits still
  // gives one, created without initial pixels.
  if (pixels.width <= 0 || pixels.height <= 0) return nullptr;
  HBITMAP bitmap = CreateBitmap(pixels.width, pixels.height, 1, static_cast<UINT>(pixels.bitsPerPixel),
                                pixels.bits.empty() ? nullptr : pixels.bits.data());
  if (bitmap) gdi::FindBitmap(bitmap)->scale = scale;
  return bitmap;
}

// Whether the double-size drawing is the one to load: the display is at twice the size and
// there is one.
bool UsesDoubled(const SPixels& doubled) { return GetWindowBackend().ScaleFactor() >= 2 && doubled.width > 0; }

// The drawing for the display, which knows the size it shows at.
HBITMAP MakeAtScale(const SPixels& normal, const SPixels& doubled) {
  return UsesDoubled(doubled) ? MakeBitmap(doubled, 2) : MakeBitmap(normal);
}

// The data comes back untyped: each caller casts it to the struct that belongs to the type it
// asked for, such as SBitmapResource for RT_BITMAP, so registered entries must keep to that
// pairing.
const void* Find(HMODULE module, WORD type, int id) {
  HRSRC found = FindResourceA(module, MAKEINTRESOURCE(id), MAKEINTRESOURCE(type));
  return found ? found->entry.data : nullptr;
}

}  // namespace

HMODULE GetModuleOfAddress(const void* address) {
  Dl_info info{};
  if (!dladdr(address, &info) || !info.dli_fname) return ProgramModule();
  // RTLD_NOLOAD finds a library that is already loaded and never loads one. It still adds a
  // reference, which the dlclose below gives back; the handle then serves as the module's name for
  // comparisons.
  void* handle = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
  if (!handle) return ProgramModule();  // the executable is known by the null name only
  dlclose(handle);
  return static_cast<HMODULE>(handle);
}

// Asks about loaded modules without loading any. As in GetModuleOfAddress, the extra reference is
// dropped, so the answer doesn't keep the library loaded.
HMODULE GetModuleHandleA(LPCSTR name) {
  if (!name) return ProgramModule();
  void* handle = dlopen(name, RTLD_LAZY | RTLD_NOLOAD);
  if (!handle) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  dlclose(handle);
  return static_cast<HMODULE>(handle);
}

// The anchor is an address inside the registering library or program, and decides which module the
// entries belong to.
CResourceRegistration::CResourceRegistration(const void* anchor, std::vector<SResourceEntry> entries)
    : mModule(GetModuleOfAddress(anchor)), mEntries(std::move(entries)) {
  std::lock_guard lock(Store().lock);
  for (const SResourceEntry& entry : mEntries)
    Store().entries.push_back(std::make_unique<SRegistered>(SRegistered{mModule, entry, {mModule, entry}}));
  // A module is listed once, at the place of its first registration, however many registrations it
  // makes.
  if (std::find(Store().order.begin(), Store().order.end(), mModule) == Store().order.end())
    Store().order.push_back(mModule);
}

// Entries are matched by module and data pointer, and any HRSRC found for them ends here. The
// module keeps its place in the order; with no entries left it adds nothing to a search.
CResourceRegistration::~CResourceRegistration() {
  std::lock_guard lock(Store().lock);
  std::erase_if(Store().entries, [this](const auto& registered) {
    return registered->module == mModule &&
           std::any_of(mEntries.begin(), mEntries.end(), [&](const SResourceEntry& e) {
             return e.data == registered->entry.data;
           });
  });
}

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
  // Numeric ids travel in the pointer value itself, so MAKEINTRESOURCE(101) arrives as a pointer
  // equal to 101 and is read back as 101 below. Real string names are refused without being read.
  if (!IS_INTRESOURCE(name) || !IS_INTRESOURCE(type)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  const int id = static_cast<int>(reinterpret_cast<ULONG_PTR>(name));
  const WORD kind = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(type));
  std::lock_guard lock(Store().lock);
  // Modules form the outer loop, so the program's resource wins over a library's with the same
  // type and id, whichever registered first. Within one module the earlier registration wins.
  for (HMODULE each : SearchOrderLocked(module))
    for (const auto& registered : Store().entries)
      if (registered->module == each && registered->entry.type == kind && registered->entry.id == id)
        return &registered->found;
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return nullptr;
}

// The matches are gathered first and reported afterwards. An id present in two modules is reported
// for each, with its owner. The answer is TRUE when there was any match, even if the callback
// stopped the run early.
BOOL EnumResourceNamesA(HMODULE module, LPCSTR type, ENUMRESNAMEPROC callback, LONG_PTR param) {
  if (!callback || !IS_INTRESOURCE(type)) return FALSE;
  const WORD kind = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(type));
  std::vector<std::pair<HMODULE, int>> found;
  {
    std::lock_guard lock(Store().lock);
    for (HMODULE each : SearchOrderLocked(module))
      for (const auto& registered : Store().entries)
        if (registered->module == each && registered->entry.type == kind)
          found.emplace_back(each, registered->entry.id);
  }
  for (const auto& [owner, id] : found)  // outside the lock: a callback may load resources
    if (!callback(owner, type, const_cast<LPSTR>(MAKEINTRESOURCE(id)), param)) break;
  return found.empty() ? FALSE : TRUE;
}

HMODULE GetResourceModule(HRSRC resource) { return resource ? resource->module : nullptr; }

// The HRSRC itself serves as the loaded resource, so LockResource can cast it back and reach the
// data. Nothing is allocated, and null passes through both.
HGLOBAL LoadResource(HMODULE, HRSRC resource) { return resource; }

LPVOID LockResource(HGLOBAL resource) {
  return resource ? const_cast<void*>(static_cast<HRSRC>(resource)->entry.data) : nullptr;
}

HBITMAP LoadBitmapA(HINSTANCE module, LPCSTR name) {
  const auto* bitmap = static_cast<const SBitmapResource*>(Find(module, RT_BITMAP, static_cast<int>(reinterpret_cast<ULONG_PTR>(name))));
  return bitmap && IS_INTRESOURCE(name) ? MakeAtScale(bitmap->normal, bitmap->doubled) : nullptr;
}

// Each call adds a new handle to sIcons, to be given back with DestroyIcon, while the drawing
// itself is shared and not copied.
HICON LoadIconA(HINSTANCE module, LPCSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  const auto* icon = static_cast<const SIconResource*>(Find(module, RT_GROUP_ICON, static_cast<int>(reinterpret_cast<ULONG_PTR>(name))));
  return icon ? sIcons.Add(std::make_unique<HICON__>(HICON__{icon, 0, nullptr})) : nullptr;
}

namespace {

// Standard cursors are shared: loading one again (a wait cursor per long task) gives the same
// handle instead of a new one each time.
HCURSOR StandardCursor(int id) {
  static std::mutex lock;
  static auto* loaded = new std::map<int, HCURSOR>;
  std::lock_guard guard(lock);
  // A first request inserts a null entry, which the next line fills. The lock covers both steps,
  // so two threads asking for the same id can't make two handles.
  HCURSOR& cursor = (*loaded)[id];
  if (!cursor) cursor = sIcons.Add(std::make_unique<HICON__>(HICON__{nullptr, id, nullptr}));
  return cursor;
}

}  // namespace

HCURSOR LoadCursorA(HINSTANCE module, LPCSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  const int id = static_cast<int>(reinterpret_cast<ULONG_PTR>(name));
  // Standard names count only with a null module, and are compared as pointer values. Any other
  // id, or the same id with a module given, is looked up as an RT_CURSOR resource.
  if (!module) {
    for (LPCSTR standard : {IDC_ARROW, IDC_IBEAM, IDC_WAIT, IDC_CROSS, IDC_SIZEWE, IDC_SIZEALL, IDC_HAND})
      if (standard == name) return StandardCursor(id);
  }
  const auto* cursor = static_cast<const SIconResource*>(Find(module, RT_CURSOR, id));
  return cursor ? sIcons.Add(std::make_unique<HICON__>(HICON__{cursor, 0, nullptr})) : nullptr;
}

// 0 means either a handle that isn't live or an icon or cursor with pixels of its own.
int GetStandardCursorId(HCURSOR cursor) {
  const HICON__* found = sIcons.Find(cursor);
  return found ? found->standardId : 0;
}

BOOL GetIconInfo(HICON icon, ICONINFO* info) {
  const HICON__* found = sIcons.Find(icon);
  // Standard cursors have no pixels to describe, so they fail here and `info` is left untouched.
  if (!found || !found->resource || !info) return FALSE;
  const SIconResource& resource = *found->resource;
  // Decided once, by the colour drawing, so that mask and colour come out at the same scale. Both
  // bitmaps are new with each call and are the caller's to delete.
  const bool doubled = UsesDoubled(resource.doubledColour);
  *info = ICONINFO{resource.hotX == 0 && resource.hotY == 0, static_cast<DWORD>(resource.hotX),
                   static_cast<DWORD>(resource.hotY),
                   doubled ? MakeBitmap(resource.doubledMask, 2) : MakeBitmap(resource.mask),
                   doubled ? MakeBitmap(resource.doubledColour, 2) : MakeBitmap(resource.colour)};
  return TRUE;
}

namespace {

// The pixels of a bitmap at a depth of the resource form, or empty ones.
SPixels PixelsOf(HBITMAP bitmap, UINT depth) {
  // Working on a copy at the wanted depth means the description below already has that depth's row
  // size, and the caller's bitmap stays as it was.
  HBITMAP copy = gdi::CopyAtDepth(bitmap, depth);
  BITMAP description{};
  if (!copy || !GetObjectA(copy, sizeof description, &description)) return {};
  // The buffer is whole rows: 32 by 32 pixels at 32 bits take 128 bytes a row, 4096 in all.
  SPixels pixels{description.bmWidth, description.bmHeight, static_cast<int>(depth),
                 std::vector<BYTE>(static_cast<std::size_t>(description.bmWidthBytes) * description.bmHeight)};
  GetBitmapBits(copy, static_cast<LONG>(pixels.bits.size()), pixels.bits.data());
  DeleteObject(copy);
  return pixels;
}

}  // namespace

HICON CreateIconIndirect(const ICONINFO* info) {
  if (!info || !info->hbmColor || !info->hbmMask) return nullptr;
  auto made = std::make_unique<SIconResource>();
  made->colour = PixelsOf(info->hbmColor, 32);
  made->mask = PixelsOf(info->hbmMask, 1);
  // Width 0 is how PixelsOf reports failure. Mask and colour must also agree in size: a 32 by 64
  // mask with a 32 by 32 colour is refused.
  if (made->colour.width == 0 || made->mask.width != made->colour.width || made->mask.height != made->colour.height)
    return nullptr;
  if (!info->fIcon) made->hotX = static_cast<int>(info->xHotspot), made->hotY = static_cast<int>(info->yHotspot);
  // Moving the unique_ptr into the handle leaves the SIconResource where it is, so this pointer
  // stays good and GetIconInfo can treat made and loaded icons alike.
  const SIconResource* pixels = made.get();
  return sIcons.Add(std::make_unique<HICON__>(HICON__{pixels, 0, std::move(made)}));
}

// Shared standard cursors stay.
BOOL DestroyIcon(HICON icon) {
  // A standard cursor's handle is shared by all who loaded it, so destroying it answers FALSE. An
  // unknown handle also has id 0, and is then refused by Delete.
  return GetStandardCursorId(icon) == 0 && sIcons.Delete(icon) ? TRUE : FALSE;
}

int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int size) {
  const auto* text = static_cast<const SStringResource*>(Find(module, RT_STRING, static_cast<int>(id)));
  if (!text) {
    // A missing string leaves an empty one in the buffer, so a caller that ignores the 0 doesn't
    // read old contents.
    if (buffer && size > 0) *buffer = '\0';
    return 0;
  }
  return wincore::CopyText(text->text, buffer, size);
}

HACCEL LoadAcceleratorsA(HINSTANCE module, LPCSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  const auto* table = static_cast<const SAcceleratorTable*>(Find(module, RT_ACCELERATOR, static_cast<int>(reinterpret_cast<ULONG_PTR>(name))));
  return table ? sAccelerators.Add(std::make_unique<HACCEL__>(HACCEL__{table->entries})) : nullptr;
}

BOOL DestroyAcceleratorTable(HACCEL table) { return sAccelerators.Delete(table) ? TRUE : FALSE; }

// Returns 1 when the key was turned into a command, so the caller can leave the message out of its
// further handling, and 0 otherwise.
int TranslateAcceleratorA(HWND window, HACCEL table, LPMSG message) {
  const HACCEL__* found = sAccelerators.Find(table);
  if (!found || !message || (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN)) return 0;
  BYTE modifiers = 0;
  if (GetKeyState(VK_SHIFT) < 0) modifiers |= FSHIFT;
  if (GetKeyState(VK_CONTROL) < 0) modifiers |= FCONTROL;
  if (GetKeyState(VK_MENU) < 0) modifiers |= FALT;
  for (const ACCEL& entry : found->entries) {
    if (!(entry.fVirt & FVIRTKEY) || entry.key != message->wParam) continue;
    // The modifiers must match exactly: with Ctrl and Shift down `modifiers` is 8 | 4 = 12, so an
    // entry for Ctrl alone (8) is passed over.
    if ((entry.fVirt & (FSHIFT | FCONTROL | FALT)) != modifiers) continue;
    // The high word 1 marks the command as coming from an accelerator. Returning straight after
    // means the entries aren't touched again, even if the handler destroyed the table.
    SendMessage(window, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
    return 1;
  }
  return 0;
}
