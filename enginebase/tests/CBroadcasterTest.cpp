/*
 * Exercises the two-way link between broadcasters and listeners: the order of delivery, changes
 * made while a broadcast is running, and the unlinking when either side is destroyed. Recorders
 * write their names into a log shared within a test, so the order of the log is the order of
 * delivery. Their onMessage hook runs inside the broadcast, which lets a listener add, remove,
 * broadcast again or delete at exactly that moment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "enginebase/CBroadcaster.h"

namespace {

struct Recorder : CListener {
  Recorder(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override {
    // Messages 0 and 1 pass to the base class unlogged, so they cannot disturb a log that expects
    // only 100 and 200.
    if (message > 1) {
      log->push_back(name);
      // The hook may destroy the broadcaster but not this recorder, whose base method is still
      // called afterwards.
      if (onMessage) onMessage();
    }
    return CListener::ListenToMessage(message, p1, p2);
  }
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR v1, LONG_PTR v2) override {
    responses.push_back({code, sender, v1, v2});
    return CListener::Respond(code, sender, v1, v2);
  }
  std::string name;
  std::vector<std::string>* log;
  std::function<void()> onMessage;
  std::vector<SNotifyData> responses;
};

TEST(Broadcaster, LastAddedListenerHearsFirstAndSilencedOnesAreSkipped) {
  std::vector<std::string> log;
  CBroadcaster b;
  Recorder a("A", &log), bb("B", &log), c("C", &log);
  b.AddListener(&a);
  b.AddListener(&bb);
  b.AddListener(&c);
  EXPECT_TRUE(b.Broadcast(100, nullptr, nullptr));
  EXPECT_EQ(log, (std::vector<std::string>{"C", "B", "A"}));

  log.clear();
  bb.StopListening();
  b.Broadcast(100, nullptr, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"C", "A"}));

  log.clear();
  b.StopBroadcasting();
  // A silenced broadcaster still returns true; false is kept for other outcomes, such as its
  // destruction.
  EXPECT_TRUE(b.Broadcast(100, nullptr, nullptr));
  EXPECT_TRUE(log.empty());
}

TEST(Broadcaster, ListenerAddedDuringABroadcastHearsOnlyTheNextOne) {
  std::vector<std::string> log;
  CBroadcaster b;
  Recorder first("first", &log), adder("adder", &log), late("late", &log);
  b.AddListener(&first);
  b.AddListener(&adder);
  adder.onMessage = [&] {
    b.AddListener(&late);
    // Without this the second broadcast would add the late listener again.
    adder.onMessage = nullptr;
  };
  b.Broadcast(100, nullptr, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"adder", "first"}));
  log.clear();
  b.Broadcast(100, nullptr, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"late", "adder", "first"}));
}

TEST(Broadcaster, ListenerRemovedBeforeItsTurnDoesNotHear) {
  std::vector<std::string> log;
  CBroadcaster b;
  Recorder victim("victim", &log), remover("remover", &log);
  b.AddListener(&victim);
  // Added last, so it hears first, while the victim's turn is still to come.
  b.AddListener(&remover);
  remover.onMessage = [&] { b.RemoveListener(&victim); };
  b.Broadcast(100, nullptr, nullptr);
  EXPECT_EQ(std::count(log.begin(), log.end(), "victim"), 0);
  EXPECT_EQ(victim.GetBroadcasterCount(), 0);
}

TEST(Broadcaster, NotifyReachesRespondWithSenderAndValues) {
  std::vector<std::string> log;
  CBroadcaster b;
  Recorder r("r", &log);
  b.AddListener(&r);
  b.Notify(0x6C697374, 5, 7);
  ASSERT_EQ(r.responses.size(), 1u);
  EXPECT_EQ(r.responses[0].code, 0x6C697374);
  EXPECT_EQ(r.responses[0].sender, &b);
  EXPECT_EQ(r.responses[0].value1, 5);
  EXPECT_EQ(r.responses[0].value2, 7);
  // A listener that does not override Respond answers false.
  CListener plain;
  EXPECT_FALSE(plain.Respond(1, &b, 0, 0));
}

TEST(Broadcaster, EitherSideDyingUnlinksTheOther) {
  std::vector<std::string> log;
  Recorder listening("l", &log), deaf("d", &log);
  {
    CBroadcaster b;
    b.AddListener(&listening);
    b.AddListener(&deaf);
    // Both registrations must go when the broadcaster dies, or the count below would stay at 1.
    b.AddListener(&deaf);  // registered twice
    deaf.StopListening();
  }
  EXPECT_EQ(listening.GetBroadcasterCount(), 0);
  EXPECT_EQ(deaf.GetBroadcasterCount(), 0);  // not listening, still unlinked

  CBroadcaster b;
  {
    Recorder gone("gone", &log);
    b.AddListener(&gone);
  }
  EXPECT_EQ(b.GetListenerCount(), 0);
  // The destroyed listener must not be called; the empty log confirms that nobody was.
  b.Broadcast(100, nullptr, nullptr);
  EXPECT_TRUE(log.empty());
}

TEST(Broadcaster, ListenerMayDestroyTheBroadcasterInsideItsBroadcast) {
  std::vector<std::string> log;
  auto* b = new CBroadcaster;
  Recorder first("first", &log), killer("killer", &log), nested("nested", &log);
  b->AddListener(&first);
  b->AddListener(&killer);
  // The last added hears first, so the walk order is nested, killer, first.
  b->AddListener(&nested);
  // The innermost broadcast destroys it; both walks stop without touching it again.
  nested.onMessage = [&] {
    nested.onMessage = nullptr;
    b->Broadcast(200, nullptr, nullptr);
  };
  killer.onMessage = [&] {
    killer.onMessage = nullptr;
    delete b;
  };
  EXPECT_FALSE(b->SurvivesBroadcast(100, nullptr, nullptr));
  // Message 100 reaches nested, whose hook sends 200. That reaches nested again and then killer,
  // which deletes the broadcaster. The listener named first is never reached, and the outer walk
  // does not go on to killer.
  EXPECT_EQ(log, (std::vector<std::string>{"nested", "nested", "killer"}));
  EXPECT_EQ(first.GetBroadcasterCount(), 0);
  EXPECT_EQ(killer.GetBroadcasterCount(), 0);

  CBroadcaster kept;
  // The counterpart: first has no hook, so this broadcaster outlives its broadcast and the answer
  // is true.
  kept.AddListener(&first);
  EXPECT_TRUE(kept.SurvivesBroadcast(100, nullptr, nullptr));
}

TEST(Broadcaster, NullListenersAreIgnored) {
  CBroadcaster b;
  b.AddListener(nullptr);
  b.RemoveListener(nullptr);
  EXPECT_EQ(b.GetListenerCount(), 0);
}

}  // namespace
