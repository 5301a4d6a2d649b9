#pragma once
// Whole-file reads and crash-safe rewrites, shared by the registry and the ini files.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Reads the whole file; false with the last error set when it cannot be read, and with
// ERROR_FILE_TOO_LARGE, before anything is read, when it holds more than limit bytes.
bool ReadWholeFile(const std::string& path, std::string& content, std::size_t limit = SIZE_MAX);

// Rewrites a file in one step. Under an exclusive lock on its folder, edit receives the current
// contents ("" for a missing file) and returns whether it changed them. Changed contents go to a
// temporary file beside the target, which is flushed and then renamed over it, so a crash leaves
// either the old or the new file. A new file gets newFileMode (less the umask); an existing one
// keeps its mode. False with the last error set when the file could not be read or written; a
// file that exists but cannot be read is never replaced. Once the file is replaced, replaced (when
// given) receives its status while the lock is still held, so that a copy of the contents kept in
// memory can be matched to this version of the file.
bool RewriteFile(const std::string& path, unsigned newFileMode,
                 const std::function<bool(std::string&)>& edit,
                 const std::function<void(const struct stat&)>& replaced = {});

// Fault-injection seam for tests: called after each block of the temporary file is written.
using AtomicWriteHook = void (*)(std::size_t written, std::size_t total);
void SetAtomicWriteHook(AtomicWriteHook hook);

// Test seam: called with the path of every ReadWholeFile, so tests can count what is read again.
using FileReadHook = void (*)(const std::string& path);
void SetFileReadHook(FileReadHook hook);
