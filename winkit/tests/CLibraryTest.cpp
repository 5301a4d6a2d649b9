/*
 * Tests the lazy library holder, the tracer and the file version reader, using a small test module
 * built for the purpose. A holder is given a path first and loads only when LoadLibraryA is
 * called, after which a subclass may look up functions. The tracer test depends on a static
 * pointer shared by the whole process.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "testsupport/TestFolders.h"
#include "winkit/CLibrary.h"
#include "winkit/CTracer.h"
#include "winkit/CVersion.h"

namespace {

// A library holder that looks up a function after loading, as the runtime holders do.
class CAnswerLibrary : public CLibrary {
 public:
  explicit CAnswerLibrary(const char* path) : CLibrary(path) {}

  // The base class must load first, since GetModule has no module to search before that. A library
  // that loads but lacks the function also counts as a failure.
  bool LoadLibraryA() override {
    if (!CLibrary::LoadLibraryA()) return false;
    mAnswer = GetProcAddress(GetModule(), "LxTestModuleAnswer");
    return mAnswer != nullptr;
  }

  // Called through its own type: a call through FARPROC's type is undefined.
  int Answer() const { return mAnswer ? reinterpret_cast<int (*)()>(reinterpret_cast<void (*)()>(mAnswer))() : -1; }

 private:
  FARPROC mAnswer = nullptr;
};

TEST(CLibrary, LoadsOnFirstUseAndLetsSubclassesFindFunctions) {
  CAnswerLibrary library(LX_TEST_MODULE);
  EXPECT_STREQ(library.GetFilePath(), LX_TEST_MODULE);
  ASSERT_TRUE(library.LoadLibraryA());
  EXPECT_EQ(library.Answer(), 42);
  EXPECT_TRUE(library.LoadLibraryA());
}

TEST(CLibrary, AFailedLoadIsNotTriedAgain) {
  const TempFolder folder;
  CLibrary library;
  library.Load(folder.File("libabsent.so").c_str());
  EXPECT_FALSE(library.LoadLibraryA());
  // The same path now leads to a loadable module, so a second false can only come from the
  // remembered failure.
  ASSERT_EQ(symlink(LX_TEST_MODULE, folder.File("libabsent.so").c_str()), 0);
  EXPECT_FALSE(library.LoadLibraryA()) << "the library has appeared, but the holder gave up";
  CLibrary fresh(folder.File("libabsent.so").c_str());
  EXPECT_TRUE(fresh.LoadLibraryA());
}

TEST(CLibrary, LongPathsAreKeptWhole) {
  const std::string path = "/" + std::string(400, 'p') + "/libx.so";
  CLibrary library(path.c_str());
  EXPECT_EQ(std::string(library.GetFilePath()), path);
}

TEST(CTracer, TheFirstLiveTracerTakesTheTraces) {
  // The pointer is process-wide, so a tracer left alive by another test would fail this one at
  // once.
  ASSERT_EQ(CTracer::sTracer, nullptr);
  CTracer::Trace("no tracer yet");
  {
    CTracer first;
    EXPECT_FALSE(first.LoadLibraryA());
    {
      CTracer second;
      EXPECT_EQ(CTracer::sTracer, &first);
    }
    EXPECT_EQ(CTracer::sTracer, &first);
    CTracer::Trace("goes nowhere");
  }
  EXPECT_EQ(CTracer::sTracer, nullptr);
}

TEST(CVersion, GivesTheFileVersionInFourAndThreeParts) {
  const CVersion version(LX_TEST_MODULE);
  EXPECT_STREQ(version.GetVersionText(), "2.1.3.7");
  EXPECT_STREQ(version.GetSimpleVersionText(), "2.1.3");
  const CVersion none("/nonexistent/file");
  EXPECT_STREQ(none.GetVersionText(), "0.0.0.0");
  const CVersion null(nullptr);
  EXPECT_STREQ(null.GetSimpleVersionText(), "0.0.0");
}

}  // namespace
