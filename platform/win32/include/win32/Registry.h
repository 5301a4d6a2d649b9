#pragma once
// The registry, kept in files: HKEY_CURRENT_USER and HKEY_CLASSES_ROOT in the maker's folder
// ("registry.reg" and "classes.reg" in GetMakerFolder()), HKEY_LOCAL_MACHINE as read-only
// defaults beside the executable ("machine.reg" in GetApplicationFolder(), optional). Key and value
// names are case-insensitive (ASCII) and keep the case they were created with; values keep their
// type and bytes. Every change rewrites its hive file in one step under a lock, and every call
// sees the file as it is now (its parsed contents are kept while the file is unchanged), so
// handles are only names of keys and several processes can share it. A key path is at most 512
// names deep and a name at most 255 bytes: a sub-key beyond is refused (ERROR_INVALID_PARAMETER).
#include <functional>

#include "win32/Error.h"
#include "win32/Types.h"

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;

inline const HKEY HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<LONG_PTR>(LONG(0x80000000)));
inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<LONG_PTR>(LONG(0x80000001)));
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<LONG_PTR>(LONG(0x80000002)));

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

// Sub-key paths are '\\'-separated. Results are Win32 error codes (ERROR_SUCCESS, ERROR_FILE_NOT_FOUND
// for a missing key or value, ERROR_ACCESS_DENIED for writes to HKEY_LOCAL_MACHINE or through a
// handle without the right, ERROR_MORE_DATA for a too-small buffer, ERROR_KEY_DELETED ...).
LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);
LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options,
                     REGSAM access, LPVOID security, PHKEY result, DWORD* disposition);
LONG RegQueryValueExA(HKEY key, LPCSTR valueName, DWORD* reserved, DWORD* type, BYTE* data,
                      DWORD* dataSize);
LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD dataSize);
// The name of the key's sub-key number `index` (in the hive's order, case-folded names sorted)
// into `name`, `nameSize` characters with the NUL; *nameSize becomes the name's length without it.
// ERROR_NO_MORE_ITEMS past the last one, ERROR_MORE_DATA when the name does not fit. Classes and
// write times are not kept: those arguments must be null.
struct FILETIME;
LONG RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, DWORD* nameSize, DWORD* reserved, LPSTR keyClass,
                   DWORD* classSize, FILETIME* lastWriteTime);
// Deletes a key that has no sub-keys.
LONG RegDeleteKeyA(HKEY key, LPCSTR subKey);
LONG RegDeleteValueA(HKEY key, LPCSTR valueName);
LONG RegCloseKey(HKEY key);
// Runs `changes` with the hive of `root` (HKEY_CLASSES_ROOT or HKEY_CURRENT_USER) held under its
// lock, and writes what they changed in it in one rewrite when they are done: registering a
// module sets hundreds of values, and each alone rewrote the whole hive. The calls of this
// thread meanwhile see the changes and answer as they would alone; other processes see the hive
// as it was before or with every change, and a change from another thread or process waits for
// the end (so the body must not wait for one). ERROR_SUCCESS, or the error of reading the hive (then
// `changes` does not run) or of writing it (then what they changed is lost).
LONG RegGatherChanges(HKEY root, const std::function<void()>& changes);
