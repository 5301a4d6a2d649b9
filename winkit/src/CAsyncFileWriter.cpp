/*
 * A background thread writes the file while the producer goes on filling buffers. Each block takes
 * its offset from the shared mWritePosition when it is filled, and the thread later puts it there
 * with pwrite, so the descriptor's own position plays no part. Create supplies the two buffers and
 * OpenSelf sets the position they start from.
 */
#include "winkit/CAsyncFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

// A block and the place in the file it goes to: the writer's position when the block was taken,
// which then moves on by the block (the double buffer takes blocks in the producer's order).
class CFileDataBuffer : public CDataBuffer {
 public:
  explicit CFileDataBuffer(unsigned long long* position) : mPosition(position) {}

  // The shared position moves only once the base has taken the bytes, so a refused block leaves no
  // gap in the file.
  bool SetData(const unsigned char* data, ULONG count) override {
    if (!CDataBuffer::SetData(data, count)) return false;
    mOffset = *mPosition;
    *mPosition += count;
    return true;
  }
  unsigned long long GetOffset() const { return mOffset; }

 private:
  unsigned long long* mPosition;
  unsigned long long mOffset = 0;
};

constexpr std::size_t kPathCapacity = 260;

}  // namespace

// Closing has to happen here: once the base destructor runs, virtual calls no longer reach this
// class's CloseSelf.
CAsyncFileWriter::~CAsyncFileWriter() { CAsyncFileWriter::Close(); }

void CAsyncFileWriter::SetFilePath(const char* path, bool create) {
  mPath.assign(path ? path : "");
  // The capacity counts the ending zero, so a longer path is cut to 259 bytes and GetFilePath
  // writes at most 260.
  if (mPath.size() >= kPathCapacity) mPath.resize(kPathCapacity - 1);
  mCreate = create;
}

void CAsyncFileWriter::GetFilePath(char* out) const { std::memcpy(out, mPath.c_str(), mPath.size() + 1); }

bool CAsyncFileWriter::Create() {
  SetBuffers(std::make_unique<CFileDataBuffer>(&mWritePosition), std::make_unique<CFileDataBuffer>(&mWritePosition));
  return true;
}

bool CAsyncFileWriter::IsOpen() { return mFile >= 0; }

bool CAsyncFileWriter::OpenSelf() {
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mCreate ? O_TRUNC : 0);
  mFile = ::open(mPath.c_str(), flags, 0666);
  if (mFile < 0) return false;
  struct stat status {};
  // Without mCreate the blocks go after the existing content: in a 1,000-byte file, two blocks of
  // 400 land at 1,000 and 1,400.
  mWritePosition = !mCreate && fstat(mFile, &status) == 0 ? static_cast<unsigned long long>(status.st_size) : 0;
  mWriteFailed = false;
  if (CThreadBufferController::OpenSelf()) return true;
  ::close(mFile);
  mFile = -1;
  return false;
}

void CAsyncFileWriter::CloseSelf() {
  // The base goes first because its thread may still be writing to mFile.
  CThreadBufferController::CloseSelf();
  ::close(mFile);
  mFile = -1;
}

void CAsyncFileWriter::WriteBufferInThread(CDataBuffer* buffer) {
  const unsigned char* bytes = buffer->GetBuffer();
  std::size_t left = buffer->GetBufferSize();
  auto offset = static_cast<off_t>(static_cast<CFileDataBuffer*>(buffer)->GetOffset());
  while (left > 0) {
    const ssize_t written = ::pwrite(mFile, bytes, left, offset);
    if (written < 0 && errno == EINTR) continue;
    // A failed write drops the rest of the block and is remembered in mWriteFailed until the next
    // open. A short write only loops on with the remaining bytes.
    if (written <= 0) {
      mWriteFailed = true;
      return;
    }
    bytes += written;
    left -= static_cast<std::size_t>(written);
    offset += written;
  }
}
