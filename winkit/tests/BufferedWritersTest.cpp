// The buffered writers: the wave-out device playing into ALSA's file device, the asynchronous file
// writer (offsets past 4 GiB in a sparse file), and the thread controller with a worker slower
// than its producer.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/Deadlines.h"
#include "testsupport/TestFolders.h"
#include "winkit/CAsyncFileWriter.h"
#include "winkit/CThreadBufferController.h"
#include "winkit/CWaveOutDevice.h"

namespace {

// Byte i is (7 * i + 31 * seed) mod 256, so seed 1 starts 31, 38, 45. The sequence repeats after
// 256 bytes and neighbouring seeds start at different values, so a lost or misplaced block shows.
std::vector<unsigned char> Pattern(std::size_t size, unsigned seed) {
  std::vector<unsigned char> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>((i * 7 + seed * 31) & 0xFF);
  return bytes;
}

// Built from a range rather than a C string, so zero bytes are kept.
std::string Text(const std::vector<unsigned char>& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(BufferedWritersTest, TheWaveOutFormatFollowsTheAudioInfo) {
  struct SCase {
    unsigned short channels, bits;
    unsigned long rate;
    WORD blockAlign;
    DWORD bytesPerSecond;
  };
  // The first and last cases reach the same 2-byte frame from different inputs: one channel of 16
  // bits and two of 8.
  for (const SCase& test : {SCase{1, 16, 22050, 2, 44100}, SCase{2, 16, 44100, 4, 176400}, SCase{2, 8, 8000, 2, 16000}}) {
    CWaveOutDevice device;
    device.SetAudioInfo(test.channels, test.bits, test.rate);
    const WAVEFORMATEX format = device.GetWaveFormat();
    EXPECT_EQ(format.wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(format.nBlockAlign, test.blockAlign);
    EXPECT_EQ(format.nAvgBytesPerSec, test.bytesPerSecond);
    EXPECT_EQ(format.cbSize, 0);
  }
}

// Bytes gather below 128 KiB; the device gets every written byte in order, the last gathered
// ones too when the device closes.
TEST(BufferedWritersTest, TheWaveOutDeviceGathersBlocksAndPlaysEverythingByClose) {
  TempFolder folder;
  const std::string played = folder.File("played.raw");
  // The file plugin stores the raw samples at this path, which allows a comparison byte for byte.
  const std::string name = "file:FILE=" + played + ",FORMAT=raw";
  ScopedEnvironment device_name("LX_AUDIO_DEVICE", name.c_str());
  // Close loops until both buffers are back, so a lost completion would otherwise hang the test.
  StDeadline deadline("wave-out device");
  CWaveOutDevice device;
  device.SetAudioInfo(2, 16, 44100);
  ASSERT_TRUE(device.Create());
  ASSERT_TRUE(device.Open());
  // Sizes chosen around the limit of 131072: 100000 + 40000 and 40000 + 200000 both pass it, so
  // each write pushes out the one before. The third stays pending until Close.
  const std::vector<unsigned char> first = Pattern(100000, 1), second = Pattern(40000, 2), third = Pattern(200000, 3);
  ASSERT_TRUE(device.WriteData(first.data(), first.size()));
  EXPECT_EQ(device.GetPendingSize(), 100000u) << "nothing queued yet";
  ASSERT_TRUE(device.WriteData(second.data(), second.size()));
  EXPECT_EQ(device.GetPendingSize(), 40000u) << "the first 100,000 bytes went to the device";
  ASSERT_TRUE(device.WriteData(third.data(), third.size()));
  EXPECT_EQ(device.GetPendingSize(), 200000u) << "a larger write makes a block of its own";
  device.Close();
  EXPECT_FALSE(device.IsOpen());
  EXPECT_EQ(folder.Read("played.raw"), Text(first) + Text(second) + Text(third));
}

TEST(BufferedWritersTest, AWaveOutDeviceThatDoesNotOpenSaysSo) {
  ScopedEnvironment device_name("LX_AUDIO_DEVICE", "lx_no_such_device");
  CWaveOutDevice device;
  // Create just makes the buffers, so it succeeds without a device.
  ASSERT_TRUE(device.Create());
  EXPECT_FALSE(device.Open());
  EXPECT_FALSE(device.IsOpen());
}

// Create empties the file; without it blocks follow the old end, at offsets past 4 GiB too.
TEST(BufferedWritersTest, TheFileWriterTruncatesOrAppendsAtSixtyFourBitOffsets) {
  TempFolder folder;
  const std::string path = folder.File("out.bin");
  folder.Write("out.bin", "old content");
  // Each call has a writer of its own, so the file is all that carries over. A failed ASSERT in
  // here leaves the lambda and not the test.
  const auto write = [&](bool create, const std::vector<std::string>& blocks) {
    CAsyncFileWriter writer;
    writer.SetFilePath(path.c_str(), create);
    ASSERT_TRUE(writer.Create());
    ASSERT_TRUE(writer.Open());
    for (const std::string& block : blocks)
      EXPECT_TRUE(writer.WriteData(reinterpret_cast<const unsigned char*>(block.data()), block.size()));
    writer.Close();
    // Asked after Close, because the writes are asynchronous and the result of WriteData cannot
    // tell how they ended.
    EXPECT_FALSE(writer.GetWriteFailed());
  };
  write(true, {"0123456789"});
  EXPECT_EQ(folder.Read("out.bin"), "0123456789");
  // The second block lands right only if its offset counts both the 10 bytes already in the file
  // and the 10 of the first block.
  write(false, {"abcdefghij", "ABCDEFGHIJKLMNOPQRST"});
  EXPECT_EQ(folder.Read("out.bin"), "0123456789abcdefghijABCDEFGHIJKLMNOPQRST");

  // 5368709123 does not fit in 32 bits: cut down it would be 1073741827, and the tail read below
  // would find zeros.
  const unsigned long long past = (5ull << 30) + 3;
  // Lengthening a file this way leaves a hole that reads as zeros, so gigabytes need not be
  // written.
  ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(past)), 0);
  write(false, {"tail", "end"});
  std::ifstream in(path, std::ios::binary);
  std::string start(10, '\0'), tail(7, '\0');
  in.read(start.data(), 10);
  in.seekg(static_cast<std::streamoff>(past));
  in.read(tail.data(), 7);
  EXPECT_EQ(start, "0123456789") << "the start of the file is untouched";
  EXPECT_EQ(tail, "tailend");
  EXPECT_EQ(std::filesystem::file_size(path), past + 7);
}

// The producer writes faster than the disk: it waits with both buffers full while the worker
// delivers its completions, and every block lands in order.
TEST(BufferedWritersTest, TheFileWriterKeepsUpWithAProducerThatFillsBothBuffers) {
  TempFolder folder;
  const std::string path = folder.File("many.bin");
  StDeadline deadline("file writer");
  std::string expected;
  {
    // No explicit Close: the destructor at the end of this scope has to write out the rest before
    // the file is read.
    CAsyncFileWriter writer;
    writer.SetFilePath(path.c_str(), true);
    ASSERT_TRUE(writer.Create());
    ASSERT_TRUE(writer.Open());
    for (unsigned i = 0; i < 300; ++i) {
      // The blocks grow from 1000 to 1000 + 299 * 37 = 12063 bytes, so the buffers are refilled
      // with a new size each time.
      const std::vector<unsigned char> block = Pattern(1000 + i * 37, i);
      ASSERT_TRUE(writer.WriteData(block.data(), block.size()));
      expected += Text(block);
    }
  }
  EXPECT_EQ(folder.Read("many.bin"), expected);
}

TEST(BufferedWritersTest, AFileWriterOnAPathThatCannotBeMadeDoesNotOpen) {
  CAsyncFileWriter writer;
  writer.SetFilePath("/nonexistent-folder/out.bin", true);
  // The path is not judged until Open.
  ASSERT_TRUE(writer.Create());
  EXPECT_FALSE(writer.Open());
  char stored[260];
  writer.GetFilePath(stored);
  EXPECT_STREQ(stored, "/nonexistent-folder/out.bin");
}

// A controller whose worker takes its time over every block.
class CRecordingController : public CThreadBufferController {
 public:
  explicit CRecordingController(std::chrono::milliseconds perBlock) : mPerBlock(perBlock) {}
  // Joins the worker while mWritten, mLock and the override below still exist.
  ~CRecordingController() override { Close(); }
  bool Create() override {
    SetBuffers(std::make_unique<CDataBuffer>(), std::make_unique<CDataBuffer>());
    return true;
  }
  void WriteBufferInThread(CDataBuffer* buffer) override {
    // WriteInThread calls this with the controller's section held, so the sleep holds up the
    // producer as well.
    std::this_thread::sleep_for(mPerBlock);
    const std::lock_guard lock(mLock);
    // The bytes are copied because the buffer is filled again afterwards.
    mWritten.emplace_back(reinterpret_cast<const char*>(buffer->GetBuffer()), buffer->GetBufferSize());
  }
  std::vector<std::string> Written() {
    // A copy made under the lock can be read while the worker goes on adding.
    const std::lock_guard lock(mLock);
    return mWritten;
  }
  // Goes straight to OpenSelf, to test its own refusal whatever Open checks.
  bool OpenAgain() { return OpenSelf(); }

 private:
  const std::chrono::milliseconds mPerBlock;
  std::mutex mLock;
  std::vector<std::string> mWritten;
};

TEST(BufferedWritersTest, TheThreadControllerWritesQuickBlocksInOrderWithoutDeadlock) {
  StDeadline deadline("thread controller");
  // At 30 ms a block the six blocks take at least 180 ms, and the producer, which makes no pause
  // of its own, has to wait for buffers.
  for (const auto perBlock : {std::chrono::milliseconds(0), std::chrono::milliseconds(30)}) {
    CRecordingController controller(perBlock);
    ASSERT_TRUE(controller.Create());
    ASSERT_TRUE(controller.Open());
    std::vector<std::string> blocks;
    for (int i = 0; i < 6; ++i) {
      blocks.push_back("block " + std::to_string(i));
      ASSERT_TRUE(controller.WriteData(reinterpret_cast<const unsigned char*>(blocks.back().data()), blocks.back().size()));
    }
    // Blocks still in the buffers have to be written before Close returns, or the comparison comes
    // up short.
    controller.Close();
    EXPECT_EQ(controller.Written(), blocks) << perBlock.count() << " ms a block";
  }
}

TEST(BufferedWritersTest, TheThreadControllerRunsOnceAtATimeAndOpensAgainAfterClose) {
  StDeadline deadline("thread controller");
  CRecordingController controller(std::chrono::milliseconds(0));
  ASSERT_TRUE(controller.Create());
  ASSERT_TRUE(controller.Open());
  EXPECT_TRUE(controller.IsOpen());
  EXPECT_FALSE(controller.OpenAgain()) << "the worker is running";
  controller.Close();
  EXPECT_FALSE(controller.IsOpen()) << "Close returns once the worker has left";
  // No second Create: the buffers outlast Close, and a new worker has to start on them.
  ASSERT_TRUE(controller.Open());
  const std::string block = "again";
  ASSERT_TRUE(controller.WriteData(reinterpret_cast<const unsigned char*>(block.data()), block.size()));
  controller.Close();
  EXPECT_EQ(controller.Written(), std::vector<std::string>{block});
}

}  // namespace
