// FFmpeg's messages stay off the terminal unless asked for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "avlayer/TAvPtr.h"
#include "avlayer/UAvLog.h"
#include "testsupport/TestFolders.h"

namespace {

TEST(UAvLog, FfmpegsMessagesReachNoStandardErrorByDefault) {
  ASSERT_EQ(std::getenv("LX_FFMPEG_LOG"), nullptr) << "the test runs without the debug channel";
  UAvLog::Install();
  const TempFolder folder;
  std::fflush(stderr);
  // Descriptor 2 itself is redirected, and its old target kept here to be put back after the
  // message.
  const int saved = dup(2);
  FILE* captured = std::fopen(folder.File("stderr").c_str(), "w");
  ASSERT_TRUE(captured);
  dup2(fileno(captured), 2);
  av_log(nullptr, AV_LOG_ERROR, "a message of FFmpeg's own\n");
  // Flushed while descriptor 2 still points at the file; text left in the buffer would otherwise
  // reach the terminal and the file would look empty.
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::fclose(captured);
  EXPECT_EQ(folder.Read("stderr"), "");
}

}  // namespace
