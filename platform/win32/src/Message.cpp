/*
 * Gives each thread that uses messages a queue of its own and carries posted, sent, timer, paint
 * and quit messages through it. Posting appends to the queue of the window's owner. Sending to
 * another thread's window queues the call there and waits, serving incoming calls meanwhile, so
 * two threads sending to each other both get through. A pump takes messages with GetMessage or
 * PeekMessage and hands them to the filters and then the window procedure. Queues are found by
 * thread id in one locked map and close when their thread ends.
 */
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

#include "WindowCore.h"
#include "win32/Keyboard.h"
#include "win32/Thread.h"
#include "win32/Time.h"
#include "win32/WindowBackend.h"

namespace {

class CQueue;

// Shared by both threads, so it outlives whichever lets go first. The result and done fields are
// guarded by the sender's queue mutex, not by that of the queue it waits in.
struct SSentMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  std::shared_ptr<CQueue> sender;
  std::function<LRESULT()> call;  // a core call marshalled to the window's thread, else null
  LRESULT result = 0;
  bool done = false;
};

struct STimer {
  HWND window;
  UINT_PTR id;
  UINT elapse;
  TIMERPROC procedure;
  DWORD due;
};

bool MatchesWindow(HWND window, HWND filter) {
  if (!filter) return true;
  if (filter == reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1))) return window == nullptr;
  return window == filter || IsChild(filter, window);
}

bool MatchesRange(UINT message, UINT first, UINT last) {
  return (first == 0 && last == 0) || (message >= first && message <= last);
}

// A posted message, with the keyboard and pointer state of its moment when it is input.
struct SPosted {
  MSG message;
  std::optional<SInputState> input;
};

// Whether the last message the thread's pump took came with an input state.
bool& InputTaken() {
  thread_local bool taken = false;
  return taken;
}

// The signed difference survives the tick count's wrap: with now at 5 and due at 0xFFFFFFF0 it is
// 21, so the timer is due. This holds for distances under 2^31 ms, about 24 days.
bool IsDue(DWORD now, DWORD due) { return static_cast<LONG>(now - due) >= 0; }

MSG MakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return MSG{window, message, wParam, lParam, GetTickCount(), {0, 0}};
}

// One thread's queue. Lock order: a queue's mutex may be held while taking the window table's
// lock, never the other way round.
class CQueue {
 public:
  explicit CQueue(DWORD thread) : mThread(thread) {}

  DWORD Thread() const { return mThread; }

  std::uint64_t Changes() {
    std::lock_guard lock(mMutex);
    return mChanges;
  }

  void Wake() {
    {
      std::lock_guard lock(mMutex);
      ++mChanges;
    }
    mNews.notify_all();
  }

  void WaitForNews(std::uint64_t seen, DWORD milliseconds) {
    std::unique_lock lock(mMutex);
    auto changed = [&] { return mChanges != seen; };
    if (milliseconds == INFINITE)
      mNews.wait(lock, changed);
    else
      mNews.wait_for(lock, std::chrono::milliseconds(milliseconds), changed);
  }

  bool Post(const MSG& message, const std::optional<SInputState>& input) {
    {
      std::lock_guard lock(mMutex);
      if (mClosed) return false;
      mPosted.push_back(SPosted{message, input});
      ++mChanges;
    }
    mNews.notify_all();
    return true;
  }

  // Sets a flag and queues no message, so WM_QUIT comes after the posted ones. A second call
  // before it is taken replaces the exit code.
  void Quit(int exitCode) {
    {
      std::lock_guard lock(mMutex);
      mQuit = true;
      mQuitCode = exitCode;
      ++mChanges;
    }
    mNews.notify_all();
  }

  bool Enqueue(std::shared_ptr<SSentMessage> sent) {
    {
      std::lock_guard lock(mMutex);
      // After Close nobody would answer, so the sender is turned away rather than left waiting.
      if (mClosed) return false;
      mSent.push_back(std::move(sent));
      ++mChanges;
    }
    mNews.notify_all();
    return true;
  }

  // Runs every message sent from other threads, on this queue's own thread.
  void HandleSent() {
    // Takes one at a time and runs it without the lock: a procedure may post to this queue or
    // send, and sending runs this loop again for the rest.
    for (;;) {
      std::shared_ptr<SSentMessage> sent;
      {
        std::lock_guard lock(mMutex);
        if (mSent.empty()) return;
        sent = std::move(mSent.front());
        mSent.pop_front();
      }
      LRESULT result = 0;
      // The window may have gone since; the result is then 0, but the reply must still go out or
      // the sender waits for ever.
      if (wincore::IsOwnWindow(sent->window))
        result = sent->call ? sent->call()
                            : CallWindowProc(wincore::GetProcedure(sent->window), sent->window,
                                             sent->message, sent->wParam, sent->lParam);
      sent->sender->Reply(*sent, result);
    }
  }

  void Reply(SSentMessage& sent, LRESULT result) {
    {
      std::lock_guard lock(mMutex);
      sent.result = result;
      sent.done = true;
    }
    mNews.notify_all();
  }

  // On this queue's own thread: handles what others send meanwhile.
  void WaitForReply(const SSentMessage& sent) {
    for (;;) {
      HandleSent();
      std::unique_lock lock(mMutex);
      if (sent.done) return;
      // A message may arrive after HandleSent found the queue empty and before this lock is taken,
      // so it goes round again instead of waiting.
      if (!mSent.empty()) continue;
      mNews.wait(lock, [&] { return sent.done || !mSent.empty(); });
    }
  }

  // Posted messages, then WM_QUIT. Taking an input message makes its state the thread's.
  bool TakePosted(MSG* out, HWND filter, UINT first, UINT last, bool remove) {
    std::lock_guard lock(mMutex);
    for (auto it = mPosted.begin(); it != mPosted.end(); ++it) {
      if (!MatchesWindow(it->message.hwnd, filter) || !MatchesRange(it->message.message, first, last)) continue;
      *out = it->message;
      if (remove) {
        if (it->input) SetInputState(*it->input);
        // Tells FilterAndDispatch whether to drop the input state once the message is handled.
        InputTaken() = it->input.has_value();
        mPosted.erase(it);
      }
      return true;
    }
    // The window filter does not hold back WM_QUIT, but the range does; taking it clears the flag.
    if (mQuit && MatchesRange(WM_QUIT, first, last)) {
      *out = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(mQuitCode), 0);
      if (remove) mQuit = false;
      return true;
    }
    return false;
  }

  bool TakeTimer(MSG* out, HWND filter, UINT first, UINT last, bool remove, DWORD now) {
    if (!MatchesRange(WM_TIMER, first, last)) return false;
    std::lock_guard lock(mMutex);
    for (STimer& timer : mTimers) {
      if (!IsDue(now, timer.due) || !MatchesWindow(timer.window, filter)) continue;
      *out = MakeMessage(timer.window, WM_TIMER, timer.id,
                         reinterpret_cast<LPARAM>(timer.procedure));
      // Counted from now, not from the missed time, so late periods fall together: due at 100 with
      // 10 ms and taken at 135, it is next due at 145.
      if (remove) timer.due = GetTickCount() + timer.elapse;
      return true;
    }
    return false;
  }

  UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure) {
    std::lock_guard lock(mMutex);
    STimer* timer = FindTimerLocked(window, id);
    if (!timer) {
      if (!window && !id) id = NewThreadTimerIdLocked();
      timer = &mTimers.emplace_back(STimer{window, id, 0, nullptr, 0});
    }
    timer->elapse = elapse;
    timer->procedure = procedure;
    timer->due = GetTickCount() + elapse;
    // No notify is needed: timers are set through CurrentQueue, so this queue's own thread is
    // running here and not waiting.
    ++mChanges;
    return id;
  }

  bool KillTimer(HWND window, UINT_PTR id) {
    std::lock_guard lock(mMutex);
    ++mChanges;
    return std::erase_if(mTimers, [&](const STimer& t) { return t.window == window && t.id == id; }) > 0;
  }

  // Gives INFINITE without timers and 0 when one is due; the unsigned subtraction stays right
  // across the tick count's wrap.
  DWORD NextTimerDelay() {
    std::lock_guard lock(mMutex);
    const DWORD now = GetTickCount();
    DWORD delay = INFINITE;
    for (const STimer& timer : mTimers)
      delay = std::min<DWORD>(delay, IsDue(now, timer.due) ? 0 : timer.due - now);
    return delay;
  }

  // Sent messages stay: their senders still need a reply, which HandleSent gives as 0 once the
  // window is gone.
  void ForgetWindow(HWND window) {
    std::lock_guard lock(mMutex);
    std::erase_if(mPosted, [&](const SPosted& m) { return m.message.hwnd == window; });
    std::erase_if(mTimers, [&](const STimer& t) { return t.window == window; });
  }

  // The thread ends: senders still waiting get 0.
  void Close() {
    // Closing and emptying happen under one lock, so nothing can slip in after the swap. Replies
    // follow without it, as each locks a sender's queue, and two threads ending together could
    // otherwise block each other.
    std::deque<std::shared_ptr<SSentMessage>> pending;
    {
      std::lock_guard lock(mMutex);
      mClosed = true;
      pending.swap(mSent);
      mPosted.clear();
      mTimers.clear();
    }
    for (auto& sent : pending) sent->sender->Reply(*sent, 0);
  }

 private:
  STimer* FindTimerLocked(HWND window, UINT_PTR id) {
    for (STimer& timer : mTimers)
      if (timer.window == window && timer.id == id) return &timer;
    return nullptr;
  }

  UINT_PTR NewThreadTimerIdLocked() {
    // Skips ids that callers chose themselves, and 0, which stands for no id: with thread timer 1
    // in use, the new one is 2.
    while (FindTimerLocked(nullptr, mNextThreadTimerId) || mNextThreadTimerId == 0)
      ++mNextThreadTimerId;
    return mNextThreadTimerId++;
  }

  const DWORD mThread;
  std::mutex mMutex;
  std::condition_variable mNews;
  std::uint64_t mChanges = 0;
  std::deque<SPosted> mPosted;
  std::deque<std::shared_ptr<SSentMessage>> mSent;
  std::vector<STimer> mTimers;
  bool mQuit = false;
  int mQuitCode = 0;
  bool mClosed = false;
  UINT_PTR mNextThreadTimerId = 1;
};

// Never freed, like the map below, so threads that end during static destruction can still use
// both.
std::mutex& QueuesLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

std::unordered_map<DWORD, std::shared_ptr<CQueue>>& Queues() {
  static auto* queues = new std::unordered_map<DWORD, std::shared_ptr<CQueue>>;
  return *queues;
}

// Made on a thread's first use of messages; closed when the thread ends.
struct SQueueHolder {
  std::shared_ptr<CQueue> queue;
  ~SQueueHolder() {
    if (!queue) return;
    {
      // The queue leaves the map first, so new lookups miss it; a thread that already holds the
      // pointer is refused once the queue is closed.
      std::lock_guard lock(QueuesLock());
      Queues().erase(queue->Thread());
    }
    queue->Close();
    wincore::ForgetThreadWindows(queue->Thread());
  }
};

std::shared_ptr<CQueue> CurrentQueue() {
  thread_local SQueueHolder holder;
  if (!holder.queue) {
    holder.queue = std::make_shared<CQueue>(GetCurrentThreadId());
    std::lock_guard lock(QueuesLock());
    Queues()[holder.queue->Thread()] = holder.queue;
  }
  return holder.queue;
}

std::shared_ptr<CQueue> QueueOf(DWORD thread) {
  std::lock_guard lock(QueuesLock());
  // The returned shared pointer keeps the queue alive even if its thread ends meanwhile.
  auto found = Queues().find(thread);
  return found == Queues().end() ? nullptr : found->second;
}

DWORD OwnerOf(HWND window) { return GetWindowThreadProcessId(window, nullptr); }

bool Retrieve(CQueue& queue, MSG* out, HWND filter, UINT first, UINT last, bool remove,
              DWORD timerNow) {
  // Sent messages are served whatever the filter says, even on a peek; then come posted ones,
  // WM_QUIT, painting and timers.
  queue.HandleSent();
  wincore::FlushForeignInvalidations();
  if (queue.TakePosted(out, filter, first, last, remove)) return true;
  // This WM_PAINT comes from no queue: it is made while a window needs painting, and taking it
  // does not mark the window as painted.
  if (MatchesRange(WM_PAINT, first, last))
    if (HWND window = wincore::FindWindowToPaint(filter)) {
      *out = MakeMessage(window, WM_PAINT, 0, 0);
      return true;
    }
  return queue.TakeTimer(out, filter, first, last, remove, timerNow);
}

LRESULT SendToThread(DWORD owner, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                     std::function<LRESULT()> call = nullptr) {
  auto target = QueueOf(owner);
  if (!target) return 0;
  auto self = CurrentQueue();
  auto sent = std::make_shared<SSentMessage>(
      SSentMessage{window, message, wParam, lParam, self, std::move(call)});
  if (!target->Enqueue(sent)) return 0;
  GetWindowBackend().QueueChanged(owner);
  self->WaitForReply(*sent);
  return sent->result;
}

}  // namespace

namespace wincore {

void EnsureQueue() { CurrentQueue(); }

// Works on the calling thread's queue, so it must be called on the window's own thread.
void ForgetWindowMessages(HWND window) { CurrentQueue()->ForgetWindow(window); }

LRESULT CallOnWindowThread(HWND window, const std::function<LRESULT()>& call) {
  const DWORD owner = OwnerOf(window);
  if (!owner) return 0;
  if (owner == GetCurrentThreadId()) return call();
  // WM_NULL only fills the field: HandleSent runs the call instead of the window procedure.
  return SendToThread(owner, window, WM_NULL, 0, 0, call);
}

void WakeThread(DWORD threadId) {
  if (auto queue = QueueOf(threadId)) queue->Wake();
  GetWindowBackend().QueueChanged(threadId);
}

}  // namespace wincore

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const DWORD owner = OwnerOf(window);
  if (!owner) return 0;
  if (owner == GetCurrentThreadId())
    return CallWindowProc(wincore::GetProcedure(window), window, message, wParam, lParam);
  return SendToThread(owner, window, message, wParam, lParam);
}

namespace {

BOOL Post(HWND window, MSG message, const std::optional<SInputState>& input) {
  // Without a window the message goes to the calling thread's own queue. Another thread that has
  // not used messages has no queue yet, and posts to it fail.
  const DWORD owner = window ? OwnerOf(window) : GetCurrentThreadId();
  auto queue = owner == GetCurrentThreadId() ? CurrentQueue() : QueueOf(owner);
  if (!owner || !queue || !queue->Post(message, input)) return FALSE;
  GetWindowBackend().QueueChanged(owner);
  return TRUE;
}

}  // namespace

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return Post(window, MakeMessage(window, message, wParam, lParam), std::nullopt);
}

BOOL PostInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const SInputState& input) {
  MSG posted = MakeMessage(window, message, wParam, lParam);
  posted.pt = input.cursor;
  return Post(window, posted, input);
}

void PostQuitMessage(int exitCode) {
  CurrentQueue()->Quit(exitCode);
  GetWindowBackend().QueueChanged(GetCurrentThreadId());
}

BOOL GetMessage(LPMSG message, HWND window, UINT first, UINT last) {
  auto queue = CurrentQueue();
  for (;;) {
    // Read before the search: a message posted after Retrieve looked but before the wait changes
    // the count, so WaitForNews returns at once.
    const std::uint64_t seen = queue->Changes();
    if (Retrieve(*queue, message, window, first, last, true, GetTickCount()))
      return message->message == WM_QUIT ? FALSE : TRUE;
    // The wait ends at the next timer at the latest, since a timer comes due without changing the
    // count.
    queue->WaitForNews(seen, queue->NextTimerDelay());
  }
}

BOOL PeekMessage(LPMSG message, HWND window, UINT first, UINT last, UINT remove) {
  return Retrieve(*CurrentQueue(), message, window, first, last, (remove & PM_REMOVE) != 0,
                  GetTickCount())
             ? TRUE
             : FALSE;
}

namespace {

bool SetsCursor(UINT message) {
  return message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP ||
         message == WM_RBUTTONDOWN || message == WM_RBUTTONUP;
}

// Pointer messages whose point is in the client coordinates of their window.
bool HasClientPoint(UINT message) { return message >= WM_MOUSEMOVE && message <= WM_RBUTTONDBLCLK; }

// Headless, the pointer is where the last pointer message said it was.
void RememberCursor(const MSG& message) {
  POINT point{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
  ClientToScreen(message.hwnd, &point);
  wincore::NoteHeadlessPointer(point);
}

}  // namespace

LRESULT DispatchMessage(const MSG* message) {
  if (!message) return 0;
  if (HasClientPoint(message->message) && wincore::IsOwnWindow(message->hwnd)) RememberCursor(*message);
  // While the pointer is captured the cursor is left alone. The handler may destroy the window,
  // which is why ownership is asked again below.
  if (SetsCursor(message->message) && !GetCapture() && wincore::IsOwnWindow(message->hwnd))
    SendMessage(message->hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(message->hwnd), MAKELPARAM(HTCLIENT, message->message));
  // A timer with a procedure calls it directly and bypasses the window procedure, so it also works
  // for thread timers, which have no window.
  if (message->message == WM_TIMER && message->lParam) {
    reinterpret_cast<TIMERPROC>(message->lParam)(message->hwnd, WM_TIMER, message->wParam,
                                                 GetTickCount());
    return 0;
  }
  if (!wincore::IsOwnWindow(message->hwnd)) return 0;
  if (message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST) GetWindowBackend().KeyDispatched(*message);
  const LRESULT result =
      CallWindowProc(wincore::GetProcedure(message->hwnd), message->hwnd, message->message,
                     message->wParam, message->lParam);
  // A procedure that painted nothing must not be asked again and again.
  if (message->message == WM_PAINT) ValidateRect(message->hwnd, nullptr);
  return result;
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure) {
  if (window && !wincore::IsOwnWindow(window)) return 0;
  auto queue = CurrentQueue();
  // Raised to the minimum, since a timer with an elapse of 0 would be due at every look and keep
  // the pump from waiting.
  const UINT_PTR result = queue->SetTimer(window, id, std::max(elapse, USER_TIMER_MINIMUM),
                                          procedure);
  GetWindowBackend().QueueChanged(queue->Thread());
  return result;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  auto queue = CurrentQueue();
  const bool killed = queue->KillTimer(window, id);
  GetWindowBackend().QueueChanged(queue->Thread());
  return killed ? TRUE : FALSE;
}

bool DispatchPendingMessages(int* exitCode) {
  auto queue = CurrentQueue();
  // One fixed time serves the whole batch: a timer taken at start + 3 and rearmed for 10 ms is due
  // at start + 13, past the fixed time, so the loop can end.
  const DWORD start = GetTickCount();
  MSG message;
  while (Retrieve(*queue, &message, nullptr, 0, 0, true, start)) {
    if (message.message == WM_QUIT) {
      if (exitCode) *exitCode = static_cast<int>(message.wParam);
      return false;
    }
    FilterAndDispatch(&message);
  }
  return true;
}

DWORD GetNextTimerDelay() { return CurrentQueue()->NextTimerDelay(); }

int RunMessageLoop() { return GetWindowBackend().RunLoop(); }

bool RunModalLoop(const std::function<bool()>& ended) {
  return GetWindowBackend().RunModalLoop(ended);
}

namespace {

struct SMessageFilter {
  MSGFILTERPROC procedure;
  void* context;
  bool operator==(const SMessageFilter&) const = default;
};

// The calling thread's idle work and the calls since the last message.
std::pair<IDLEPROC, void*>& IdleWork() {
  thread_local std::pair<IDLEPROC, void*> work{nullptr, nullptr};
  return work;
}
LONG& IdleCount() {
  thread_local LONG count = 0;
  return count;
}

// The calling thread's filters, oldest first.
std::vector<SMessageFilter>& Filters() {
  thread_local std::vector<SMessageFilter> filters;
  return filters;
}

}  // namespace

BOOL AddMessageFilter(MSGFILTERPROC filter, void* context) {
  if (!filter) return FALSE;
  Filters().push_back({filter, context});
  return TRUE;
}

BOOL RemoveMessageFilter(MSGFILTERPROC filter, void* context) {
  auto& filters = Filters();
  const auto found = std::find(filters.rbegin(), filters.rend(), SMessageFilter{filter, context});
  if (found == filters.rend()) return FALSE;
  // A reverse iterator's base lies one place further on: with filters A and B and B found, its
  // base is the end, and stepping once first gives B itself.
  filters.erase(std::next(found).base());
  return TRUE;
}

BOOL FilterMessage(LPMSG message) {
  // A copy: a filter may add or remove filters while it runs.
  const std::vector<SMessageFilter> filters = Filters();
  // The newest filter is asked first, and the first to accept the message keeps it from older
  // filters and from dispatch.
  for (auto it = filters.rbegin(); it != filters.rend(); ++it)
    if (it->procedure(message, it->context)) return TRUE;
  return FALSE;
}

void FilterAndDispatch(LPMSG message) {
  IdleCount() = 0;
  // Taken and cleared before dispatch, because a loop nested in the handler takes messages of its
  // own and sets the flag again.
  const bool input = std::exchange(InputTaken(), false);
  if (!FilterMessage(message)) DispatchMessage(message);
  if (input) ClearInputState();  // the next message that is no input reads the live keyboard
}

void SetIdleProc(IDLEPROC procedure, void* context) {
  IdleWork() = {procedure, context};
  IdleCount() = 0;
}

bool RunIdleProc() {
  const auto [procedure, context] = IdleWork();
  // The procedure is passed 0, 1, 2 and so on until the next dispatched message or SetIdleProc
  // starts the count again; without a procedure the answer is false.
  return procedure && procedure(IdleCount()++, context);
}

namespace {

// The calling thread's modal loops, oldest first.
std::vector<StModalIdle*>& ModalLoops() {
  thread_local std::vector<StModalIdle*> loops;
  return loops;
}

}  // namespace

// Keeps this object's address in a list of the calling thread, so it must stay in place and end on
// the same thread.
StModalIdle::StModalIdle(HWND owner, WPARAM kind, HWND window, std::function<bool()> shown)
    : mOwner(owner), mKind(kind), mWindow(window), mShown(std::move(shown)) {
  ModalLoops().push_back(this);
}

StModalIdle::~StModalIdle() { std::erase(ModalLoops(), this); }

void SendModalIdle() {
  // A loop the owner runs while it handles the message is not the modal one: it tells nothing.
  thread_local bool sending = false;
  if (ModalLoops().empty() || sending) return;
  // Only the innermost loop speaks, and only while its owner exists and its callback agrees.
  const StModalIdle& newest = *ModalLoops().back();
  if (!newest.mOwner || !IsWindow(newest.mOwner) || !newest.mShown()) return;
  sending = true;
  SendMessage(newest.mOwner, WM_ENTERIDLE, newest.mKind, reinterpret_cast<LPARAM>(newest.mWindow));
  sending = false;
}

UINT GetDoubleClickTime() { return 500; }
