/*
 * Feeds WM_DEVICECHANGE messages to the hidden "Devices" window and checks what reaches a listener
 * of the controller. An accepted event is copied into a queue, and a timer takes out one per
 * period; the tests move a fake clock to run that timer without waiting. Further tests cover
 * shutdown, the optional notification library and controllers whose lifetimes overlap.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "testsupport/Deadlines.h"
#include "testsupport/TestFolders.h"
#include "uikit/CDeviceController.h"
#include "uikit/CDeviceDispatcher.h"
#include "win32/Time.h"

namespace {

struct SHeard {
  LONG_PTR event;
  DEV_BROADCAST_DEVICEINTERFACE record;
};

struct SDeviceRecorder : CListener {
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override {
    if (message == kDevicesChangedMessage) {
      SHeard heard{reinterpret_cast<LONG_PTR>(p1), {}};
      // Copied during the call, so the test does not depend on how long the sender keeps the
      // record.
      std::memcpy(&heard.record, p2, sizeof heard.record);
      events.push_back(heard);
    }
    return CListener::ListenToMessage(message, p1, p2);
  }
  std::vector<SHeard> events;
};

DEV_BROADCAST_DEVICEINTERFACE Record(DWORD type, char tag) {
  DEV_BROADCAST_DEVICEINTERFACE record{};
  record.dbcc_size = sizeof record;
  record.dbcc_devicetype = type;
  // The tag in the first name byte tells the records apart when they come back out.
  record.dbcc_name[0] = tag;
  return record;
}

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { controller.AddListener(&recorder); }

  static HWND Dispatcher() { return FindWindow(nullptr, "Devices"); }
  static LRESULT Send(UINT event, const void* record) {
    return SendMessage(Dispatcher(), WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(record));
  }
  // The events heard on the next drain tick.
  std::vector<SHeard> Tick() {
    // Clearing first means the result holds only the events of this tick. Advancing by one period
    // makes the drain timer due, and dispatching then runs it on this thread.
    recorder.events.clear();
    clock.Advance(CDeviceDispatcher::kDrainPeriod);
    DispatchPendingMessages();
    return recorder.events;
  }

  // Declared before the controller, so that the fake time is in force when the dispatcher is
  // created and until it has gone.
  StFakeTickCount clock;
  CDeviceController controller;
  SDeviceRecorder recorder;
};

TEST_F(DeviceTest, TheHiddenDispatcherRunsWithoutTheNotificationService) {
  HWND dispatcher = Dispatcher();
  ASSERT_TRUE(dispatcher);
  EXPECT_FALSE(IsWindowVisible(dispatcher));
  RECT rect;
  GetWindowRect(dispatcher, &rect);
  EXPECT_EQ(rect.right - rect.left, 20);
  EXPECT_EQ(GetWindowLongPtr(dispatcher, GWL_STYLE), LONG_PTR{WS_POPUP | WS_BORDER | WS_SYSMENU});
  EXPECT_EQ(CDeviceController::sController, &controller);
  DispatchPendingMessages();
  EXPECT_EQ(GetNextTimerDelay(), INFINITE) << "no timer until an event is queued";
}

TEST_F(DeviceTest, QueuedEventsComeOutOnePerTickInArrivalOrderThenTheTimerStops) {
  auto a = Record(DBT_DEVTYP_DEVICEINTERFACE, 'a');
  auto b = Record(DBT_DEVTYP_DEVICEINTERFACE, 'b');
  auto c = Record(DBT_DEVTYP_DEVICEINTERFACE, 'c');
  Send(DBT_DEVICEARRIVAL, &a);
  Send(DBT_DEVICEARRIVAL, &b);
  Send(DBT_DEVICEREMOVECOMPLETE, &c);
  c.dbcc_name[0] = 'x';  // the queue keeps its own copy
  EXPECT_EQ(GetNextTimerDelay(), CDeviceDispatcher::kDrainPeriod);

  const struct {
    LONG_PTR event;
    char tag;
  } expected[] = {{DBT_DEVICEARRIVAL, 'a'}, {DBT_DEVICEARRIVAL, 'b'}, {DBT_DEVICEREMOVECOMPLETE, 'c'}};
  for (const auto& e : expected) {
    const auto heard = Tick();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].event, e.event);
    EXPECT_EQ(heard[0].record.dbcc_name[0], e.tag);
    // Three 4-byte fields, 16 bytes of GUID and one name byte, padded to a multiple of four, give
    // 32.
    EXPECT_EQ(heard[0].record.dbcc_size, 32u);
  }
  EXPECT_TRUE(Tick().empty());
  EXPECT_EQ(GetNextTimerDelay(), INFINITE) << "the empty queue stopped the timer";
}

TEST_F(DeviceTest, OnlyInterfaceArrivalsAndRemovalsReachTheListeners) {
  auto volume = Record(DBT_DEVTYP_VOLUME, 'v');
  auto camera = Record(DBT_DEVTYP_DEVICEINTERFACE, 'k');
  // A stated size of 4 is less than the 12-byte header, and the event is not queued.
  DEV_BROADCAST_HDR truncated{4, DBT_DEVTYP_DEVICEINTERFACE, 0};
  Send(0x0007, &camera);  // another kind of device event: not queued
  Send(DBT_DEVICEARRIVAL, nullptr);
  Send(DBT_DEVICEARRIVAL, &truncated);
  // An infinite delay shows that none of the three was queued, as queuing starts the timer.
  EXPECT_EQ(GetNextTimerDelay(), INFINITE);

  Send(DBT_DEVICEARRIVAL, &volume);
  Send(DBT_DEVICEARRIVAL, &camera);
  EXPECT_TRUE(Tick().empty()) << "the volume takes its tick and is dropped";
  const auto heard = Tick();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].record.dbcc_name[0], 'k');
}

TEST_F(DeviceTest, EventsSentFromAnotherThreadAreQueuedOnTheWindowsThread) {
  std::atomic<bool> sent{false};
  std::thread notifier([&] {
    auto record = Record(DBT_DEVTYP_DEVICEINTERFACE, 't');
    Send(DBT_DEVICEARRIVAL, &record);  // waits until the UI thread has queued a copy
    sent = true;
  });
  // The sender blocks until this thread handles the message, so pumping has to come before the
  // join; joining first would leave both waiting.
  const bool handled = PumpUntil([&] { return sent.load(); });
  notifier.join();
  ASSERT_TRUE(handled) << "the notifier's send was never handled";
  // The notifier's record has gone with its thread, so what is heard comes from the queue's copy.
  const auto heard = Tick();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].record.dbcc_name[0], 't');
}

TEST_F(DeviceTest, StopClosesTheDispatcherOnceAndDropsWhatIsQueued) {
  auto record = Record(DBT_DEVTYP_DEVICEINTERFACE, 's');
  Send(DBT_DEVICEARRIVAL, &record);
  controller.Stop();
  EXPECT_FALSE(Dispatcher());
  EXPECT_EQ(GetNextTimerDelay(), INFINITE);
  // A second Stop finds the window already closed; the tick after it shows that the queued event
  // is not delivered later.
  controller.Stop();
  EXPECT_TRUE(Tick().empty());
}

TEST_F(DeviceTest, ADispatcherClosedFromOutsideIsForgotten) {
  auto record = Record(DBT_DEVTYP_DEVICEINTERFACE, 'o');
  Send(DBT_DEVICEARRIVAL, &record);
  SendMessage(Dispatcher(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(Dispatcher());
  EXPECT_EQ(GetNextTimerDelay(), INFINITE);
  controller.Stop();  // and the destructor after it: nothing left to close
}

// With a "user32.dll" in the application folder the dispatcher registers for capture devices, and
// closing it unregisters and frees the library.
TEST(DeviceNotificationService, IsRegisteredWhileTheDispatcherLivesAndFreedWithIt) {
  TestEnvironment environment;
  const std::string library = environment.App().File("libuser32.so");
  // The library has to be in place before the controller below creates its dispatcher.
  std::filesystem::copy_file(LX_TEST_USER32, library);
  const auto loaded = [&] {
    // RTLD_NOLOAD finds the library only if it is already loaded. A hit adds a reference, which is
    // closed again so that the probe does not keep the library loaded itself.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
  };
  const auto openRegistrations = [&](GUID* deviceClass) {
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    // -1 means that the library or its counter is missing, as distinct from 0 open registrations.
    if (!handle) return -1;
    const auto count = reinterpret_cast<int (*)(GUID*)>(dlsym(handle, "LxOpenRegistrations"));
    const int open = count ? count(deviceClass) : -1;
    dlclose(handle);
    return open;
  };
  // {65E8773D-8F56-11D0-A3B9-00A0C9223196}: capture devices.
  constexpr GUID kCapture = {0x65E8773D, 0x8F56, 0x11D0, {0xA3, 0xB9, 0x00, 0xA0, 0xC9, 0x22, 0x31, 0x96}};

  CDeviceController controller;
  ASSERT_TRUE(FindWindow(nullptr, "Devices"));
  GUID deviceClass{};
  EXPECT_EQ(openRegistrations(&deviceClass), 1);
  EXPECT_EQ(std::memcmp(&deviceClass, &kCapture, sizeof kCapture), 0);
  controller.Stop();
  EXPECT_FALSE(loaded()) << "the library stayed loaded after the dispatcher closed";
}

TEST(DeviceControllerLifetime, TheLastControllerIsTheServiceUntilItGoes) {
  {
    CDeviceController first;
    {
      CDeviceController second;
      EXPECT_EQ(CDeviceController::sController, &second);
    }
    // Destroying the second clears the pointer; it does not go back to the first, though that one
    // is still running.
    EXPECT_EQ(CDeviceController::sController, nullptr);
    EXPECT_TRUE(FindWindow(nullptr, "Devices")) << "the first one's dispatcher stays";
  }
  EXPECT_FALSE(FindWindow(nullptr, "Devices"));
}

}  // namespace
