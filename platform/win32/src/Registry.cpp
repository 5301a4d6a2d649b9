/*
 * Serves registry calls from one text file per hive. A call turns its handle into a hive, a path
 * and rights; reads then go through LoadHive, which shares a parsed snapshot, and changes through
 * ChangeHive, which parses the file under its lock and rewrites it. Within RegGatherChanges both
 * use one store in memory instead, so that many changes cost one rewrite. Handles hold paths
 * rather than nodes of the tree, so calls look their key up again in the store they get.
 */
#include "win32/Registry.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "FileStamp.h"
#include "RegistryStore.h"
#include "THandleTable.h"
#include "win32/AtomicFile.h"
#include "win32/Error.h"
#include "win32/Folders.h"

namespace {

enum class Hive { kClassesRoot, kCurrentUser, kLocalMachine };

// What a handle names: a key of a hive, and the rights it was opened with.
struct OpenKey {
  Hive hive;
  RegistryPath path;
  REGSAM access;
};

THandleTable<OpenKey> sHandles;

// Returns a copy, so the call goes on with its own path and rights whatever happens to the handle
// meanwhile. The predefined roots are not in the table and have an empty path; KEY_READ on the
// local machine makes Grants refuse writes there.
std::optional<OpenKey> Resolve(HKEY key) {
  if (key == HKEY_CLASSES_ROOT) return OpenKey{Hive::kClassesRoot, {}, KEY_ALL_ACCESS};
  if (key == HKEY_CURRENT_USER) return OpenKey{Hive::kCurrentUser, {}, KEY_ALL_ACCESS};
  if (key == HKEY_LOCAL_MACHINE) return OpenKey{Hive::kLocalMachine, {}, KEY_READ};
  return sHandles.Copy(key);
}

// The table owns this copy of key until RegCloseKey deletes it.
HKEY NewHandle(const OpenKey& key) {
  return reinterpret_cast<HKEY>(sHandles.Add(std::make_unique<OpenKey>(key)));
}

// "" when the folder is unknown, which reads as an empty hive and cannot be written.
std::string HivePath(Hive hive) {
  const std::string folder = hive == Hive::kLocalMachine ? GetApplicationFolder() : GetMakerFolder();
  if (folder.empty()) return "";
  return folder + (hive == Hive::kLocalMachine ? "machine.reg"
                   : hive == Hive::kCurrentUser ? "registry.reg"
                                                : "classes.reg");
}

// Keys that every hive has, as on Windows.
void AddBuiltInKeys(Hive hive, RegistryStore& store) {
  // Runs after each parse, so the key exists even when the file is missing. It is not reported as
  // a change and so causes no rewrite by itself.
  if (hive != Hive::kClassesRoot) store.CreateKey({"Software"});
}

using SharedStore = std::shared_ptr<const RegistryStore>;

std::shared_ptr<RegistryStore> ParseHive(Hive hive, const std::string& text) {
  auto store = std::make_shared<RegistryStore>(RegistryStore::Parse(text));
  AddBuiltInKeys(hive, *store);
  return store;
}

// The parsed hive of one file and the stamp of the version it came from.
struct HiveSnapshot {
  std::string path;
  FileStamp stamp{};
  bool settled = false;  // IsSettled: while false, the file is read again
  SharedStore store;
};

std::mutex sSnapshotsMutex;
// Indexed by the value of Hive, so the size must follow the enumerators. Guarded by
// sSnapshotsMutex.
HiveSnapshot sSnapshots[3];  // by Hive

// The caller holds sSnapshotsMutex. Readers that still hold the previous store keep it alive
// through their own shared_ptr.
void Remember(Hive hive, const std::string& path, const struct stat& info, bool settled, SharedStore store) {
  sSnapshots[static_cast<int>(hive)] = {path, StampOf(info), settled, std::move(store)};
}

// The hive whose changes this thread gathers (RegGatherChanges), as they stand.
struct GatheredHive {
  Hive hive;
  RegistryStore* store = nullptr;
  bool changed = false;
};
// Points to a local of RegGatherChanges, and is null outside a gathering. Being per thread, it
// leaves the calls of other threads on the file.
thread_local GatheredHive* tGathered = nullptr;

// Null also while the thread gathers a different hive, so calls on that other hive go to its own
// file.
GatheredHive* Gathered(Hive hive) { return tGathered && tGathered->hive == hive ? tGathered : nullptr; }

// The hive as its file is now: the snapshot while the file keeps its stamp, else read and parsed
// afresh. A missing file is an empty hive.
LONG LoadHive(Hive hive, SharedStore& store) {
  if (const GatheredHive* gathered = Gathered(hive)) {
    // The aliasing constructor with an empty owner gives a pointer that deletes nothing when
    // dropped. Reads made during a gathering thus see its changes before they are written.
    store = SharedStore(SharedStore(), gathered->store);  // lent for the call, owned by the gathering
    return ERROR_SUCCESS;
  }
  const std::string path = HivePath(hive);
  // Read before stat, so IsSettled gets a time no later than the stat.
  const FileTime now = FileClockNow();
  struct stat info {};
  if (path.empty() || stat(path.c_str(), &info) != 0) {
    // Only ENOENT passes for an empty hive; another failure, such as a denied access, is reported
    // instead of making the keys seem absent. With an empty path stat did not run, so errno means
    // nothing.
    if (!path.empty() && errno != ENOENT) return static_cast<LONG>(ErrorFromErrno(errno));
    store = ParseHive(hive, "");
    return ERROR_SUCCESS;
  }
  // Held through the read and the parse, so threads that find the snapshot stale together do not
  // each parse the file: the second one finds the result of the first.
  const std::lock_guard lock(sSnapshotsMutex);
  const HiveSnapshot& known = sSnapshots[static_cast<int>(hive)];
  // The path is compared too, because the folder is asked for on each call and a stamp says
  // nothing about another file.
  if (known.store && known.settled && known.path == path && known.stamp == StampOf(info)) {
    store = known.store;
    return ERROR_SUCCESS;
  }
  // Stamped before the read: a change in between only makes the next call read again.
  std::string text;
  if (!ReadWholeFile(path, text)) return static_cast<LONG>(GetLastError());
  store = ParseHive(hive, text);
  Remember(hive, path, info, IsSettled(info, now), store);
  return ERROR_SUCCESS;
}

// Runs change on the hive under the file lock; writes the hive back when change reports a change.
// The hive written becomes the snapshot at once: other writers replace the file only under the
// same lock, and its stamp is taken under it.
template <typename Change>
LONG ChangeHive(Hive hive, Change change) {
  if (hive == Hive::kLocalMachine) return ERROR_ACCESS_DENIED;
  // The gathering already runs inside the file lock, so the change goes straight to its store and
  // the write is left to the outer ChangeHive.
  if (GatheredHive* gathered = Gathered(hive)) {
    bool changed = false;
    const LONG result = change(*gathered->store, changed);
    // Accumulated with or: a later call that changes nothing must not cancel the write an earlier
    // one needs.
    gathered->changed = gathered->changed || changed;
    return result;
  }
  if (!CreateFolderPath(GetMakerFolder(), 0700)) return static_cast<LONG>(GetLastError());
  const std::string path = HivePath(hive);
  LONG result = ERROR_SUCCESS;
  std::shared_ptr<RegistryStore> store;
  const bool written = RewriteFile(
      path, 0600,
      [&](std::string& text) {
        // Parsed from the text handed over by the rewrite, not taken from the snapshot, so changes
        // other processes have written are kept.
        store = ParseHive(hive, text);
        bool changed = false;
        result = change(*store, changed);
        if (changed) text = store->Serialize();
        return changed;
      },
      [&](const struct stat& info) {
        const std::lock_guard lock(sSnapshotsMutex);
        Remember(hive, path, info, true, store);
      });
  // An error of change itself is in result; GetLastError counts only when the rewrite failed.
  return written ? result : static_cast<LONG>(GetLastError());
}

// Gathers the changes of the thread to one hive while it lives.
class StGathering {
 public:
  explicit StGathering(GatheredHive& gathered) { tGathered = &gathered; }
  ~StGathering() { tGathered = nullptr; }
  StGathering(const StGathering&) = delete;
  StGathering& operator=(const StGathering&) = delete;
};

// The base path and the '\\'-separated parts of subKey (empty parts left out); none when the path
// would pass the bounds of RegistryStore.
std::optional<RegistryPath> SubPath(const RegistryPath& base, LPCSTR subKey) {
  RegistryPath path = base;
  // A null or empty subKey gives the base path itself.
  for (const char* part = subKey; part && *part;) {
    const char* end = std::strchr(part, '\\');
    const std::size_t length = end ? static_cast<std::size_t>(end - part) : std::strlen(part);
    if (length) {
      path.emplace_back(part, length);
      // Tested after the append, so 512 parts pass and the 513th is refused. The parts of base
      // count as well.
      if (path.size() > RegistryStore::kMaxDepth || length > RegistryStore::kMaxNameLength) return std::nullopt;
    }
    // Steps over the separator if there is one, else lands on the NUL that ends the loop. In
    // "ab\c" the first step is 2 + 1, to "c", and the second is 1 + 0, to the end.
    part += length + (end ? 1 : 0);
  }
  return path;
}

// All bits of right must be present, since a right may combine several.
bool Grants(const OpenKey& key, REGSAM right) { return (key.access & right) == right; }

constexpr REGSAM kWriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY;

// Null and "" both name the unnamed value of a key.
std::string Name(LPCSTR valueName) { return valueName ? valueName : ""; }

}  // namespace

LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM access, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  const std::optional<OpenKey> base = Resolve(key);
  if (!base) return ERROR_INVALID_HANDLE;
  // Refused at the opening, before the hive is loaded, so no handle to the local machine carries
  // either write right.
  if (base->hive == Hive::kLocalMachine && (access & kWriteRights)) return ERROR_ACCESS_DENIED;
  const std::optional<RegistryPath> path = SubPath(base->path, subKey);
  if (!path) return ERROR_INVALID_PARAMETER;
  SharedStore store;
  if (const LONG error = LoadHive(base->hive, store)) return error;
  // The base is tested first, to tell a key deleted behind its handle from a subKey that never was
  // there. A key created again under the same path makes the old handle work again.
  if (!store->HasKey(base->path)) return ERROR_KEY_DELETED;
  if (!store->HasKey(*path)) return ERROR_FILE_NOT_FOUND;
  *result = NewHandle({base->hive, *path, access});
  return ERROR_SUCCESS;
}

LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM access, LPVOID,
                     PHKEY result, DWORD* disposition) {
  if (!result || !subKey) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  const std::optional<OpenKey> base = Resolve(key);
  if (!base) return ERROR_INVALID_HANDLE;
  const std::optional<RegistryPath> path = SubPath(base->path, subKey);
  if (!path) return ERROR_INVALID_PARAMETER;
  // Nothing can be created here, so the call only opens. A missing key becomes
  // ERROR_ACCESS_DENIED, because creating it is what was refused.
  if (base->hive == Hive::kLocalMachine) {
    const LONG error = RegOpenKeyExA(key, subKey, 0, access, result);
    if (error == ERROR_SUCCESS && disposition) *disposition = REG_OPENED_EXISTING_KEY;
    return error == ERROR_FILE_NOT_FOUND ? LONG(ERROR_ACCESS_DENIED) : error;
  }
  DWORD outcome = REG_OPENED_EXISTING_KEY;
  const LONG error = ChangeHive(base->hive, [&](RegistryStore& store, bool& changed) -> LONG {
    if (!store.HasKey(base->path)) return ERROR_KEY_DELETED;
    if (store.HasKey(*path)) return ERROR_SUCCESS;
    // Asked for after the test for an existing key, so opening one through this call needs no
    // right to create.
    if (!Grants(*base, KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
    changed = store.CreateKey(*path);
    outcome = REG_CREATED_NEW_KEY;
    return ERROR_SUCCESS;
  });
  // The handle is made after ChangeHive succeeded, so a failed rewrite leaves result null and no
  // handle in the table.
  if (error != ERROR_SUCCESS) return error;
  if (disposition) *disposition = outcome;
  *result = NewHandle({base->hive, *path, access});
  return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY key, LPCSTR valueName, DWORD*, DWORD* type, BYTE* data, DWORD* dataSize) {
  const std::optional<OpenKey> open = Resolve(key);
  if (!open) return ERROR_INVALID_HANDLE;
  if (!Grants(*open, KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  if (data && !dataSize) return ERROR_INVALID_PARAMETER;
  SharedStore store;
  if (const LONG error = LoadHive(open->hive, store)) return error;
  if (!store->HasKey(open->path)) return ERROR_KEY_DELETED;
  // Points into the store, which the local shared_ptr or the gathering keeps alive until the copy
  // below is done.
  const RegistryValue* value = store->FindValue(open->path, Name(valueName));
  if (!value) return ERROR_FILE_NOT_FOUND;
  if (type) *type = value->type;
  const auto size = static_cast<DWORD>(value->data.size());
  // The caller's room must be read before dataSize is overwritten with the real size. For 6 bytes
  // of data and a room of 4, dataSize becomes 6, data stays untouched and ERROR_MORE_DATA tells
  // the caller to retry. With data null the call just reports type and size.
  const DWORD room = dataSize ? *dataSize : 0;
  if (dataSize) *dataSize = size;
  if (!data) return ERROR_SUCCESS;
  if (room < size) return ERROR_MORE_DATA;
  std::memcpy(data, value->data.data(), size);
  return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize) {
  const std::optional<OpenKey> open = Resolve(key);
  if (!open) return ERROR_INVALID_HANDLE;
  if (!data && dataSize) return ERROR_INVALID_PARAMETER;
  if (!Grants(*open, KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  // Takes exactly dataSize bytes, NULs included, and adds no terminator to strings.
  const RegistryValue value{Name(valueName), type,
                            std::string(reinterpret_cast<const char*>(data), data ? dataSize : 0)};
  return ChangeHive(open->hive, [&](RegistryStore& store, bool& changed) -> LONG {
    if (!store.HasKey(open->path)) return ERROR_KEY_DELETED;
    store.SetValue(open->path, value);
    // Set without comparing, so storing an equal value rewrites the file too.
    changed = true;
    return ERROR_SUCCESS;
  });
}

LONG RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, DWORD* nameSize, DWORD*, LPSTR keyClass,
                   DWORD* classSize, FILETIME* lastWriteTime) {
  if (!name || !nameSize || keyClass || classSize || lastWriteTime) return ERROR_INVALID_PARAMETER;
  const std::optional<OpenKey> open = Resolve(key);
  if (!open) return ERROR_INVALID_HANDLE;
  if (!Grants(*open, KEY_ENUMERATE_SUB_KEYS)) return ERROR_ACCESS_DENIED;
  SharedStore store;
  if (const LONG error = LoadHive(open->hive, store)) return error;
  if (!store->HasKey(open->path)) return ERROR_KEY_DELETED;
  // Built anew on each call, in order of the case-folded names. Creating or deleting keys between
  // calls shifts the indexes: after key 0 is deleted, the former key 1 answers to index 0.
  const std::vector<std::string> names = store->SubKeyNames(open->path);
  if (index >= names.size()) return ERROR_NO_MORE_ITEMS;
  const std::string& found = names[index];
  // The size counts the NUL on the way in but not on the way out: "abc" needs 4 and reports 3.
  // When the room is too small, nameSize is left as it was.
  if (found.size() >= *nameSize) return ERROR_MORE_DATA;
  std::memcpy(name, found.c_str(), found.size() + 1);
  *nameSize = static_cast<DWORD>(found.size());
  return ERROR_SUCCESS;
}

LONG RegDeleteKeyA(HKEY key, LPCSTR subKey) {
  const std::optional<OpenKey> open = Resolve(key);
  if (!open) return ERROR_INVALID_HANDLE;
  if (!subKey || !*subKey) return ERROR_INVALID_PARAMETER;
  const std::optional<RegistryPath> path = SubPath(open->path, subKey);
  if (!path) return ERROR_INVALID_PARAMETER;
  return ChangeHive(open->hive, [&](RegistryStore& store, bool& changed) -> LONG {
    const LONG error = store.DeleteKey(*path);
    // A failed deletion reports no change, so the file is not rewritten.
    changed = error == ERROR_SUCCESS;
    return error;
  });
}

LONG RegDeleteValueA(HKEY key, LPCSTR valueName) {
  const std::optional<OpenKey> open = Resolve(key);
  if (!open) return ERROR_INVALID_HANDLE;
  if (!Grants(*open, KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  return ChangeHive(open->hive, [&](RegistryStore& store, bool& changed) -> LONG {
    if (!store.HasKey(open->path)) return ERROR_KEY_DELETED;
    changed = store.DeleteValue(open->path, Name(valueName));
    return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
}

// Calls made by changes report success before anything is on disk; a failure of the final rewrite
// shows only in the result of this function. Other writers of the hive wait for the file lock as
// long as changes runs.
LONG RegGatherChanges(HKEY root, const std::function<void()>& changes) {
  if (root != HKEY_CLASSES_ROOT && root != HKEY_CURRENT_USER) return ERROR_INVALID_PARAMETER;
  const Hive hive = root == HKEY_CLASSES_ROOT ? Hive::kClassesRoot : Hive::kCurrentUser;
  if (tGathered) {  // inside another gathering, whose rewrite takes these changes too
    changes();
    return ERROR_SUCCESS;
  }
  GatheredHive gathered{hive};
  return ChangeHive(hive, [&](RegistryStore& store, bool& changed) -> LONG {
    // This store lives inside the running ChangeHive, so the pointer is good only until the lambda
    // returns.
    gathered.store = &store;
    {
      // The scope ends before ChangeHive writes the store, so no call can change it through the
      // gathering after that.
      const StGathering scope(gathered);
      changes();
    }
    changed = gathered.changed;
    return ERROR_SUCCESS;
  });
}

LONG RegCloseKey(HKEY key) {
  // The predefined roots have no entry in the table; closing them succeeds and leaves them usable.
  if (key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE)
    return ERROR_SUCCESS;
  return sHandles.Delete(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
