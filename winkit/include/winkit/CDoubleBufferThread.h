#pragma once
// The worker of a thread buffer controller: it writes the controller's blocks as they come,
// until told to end; at the end it writes what is still waiting before it leaves.
#include <atomic>
#include <thread>

class CThreadBufferController;

class CDoubleBufferThread {
 public:
  CDoubleBufferThread() = default;
  CDoubleBufferThread(const CDoubleBufferThread&) = delete;
  CDoubleBufferThread& operator=(const CDoubleBufferThread&) = delete;
  // Ends the thread and waits for it.
  virtual ~CDoubleBufferThread();

  void SetController(CThreadBufferController* controller) { mController = controller; }
  // Clears the end flag and starts the thread (ExecuteSelf, then Finish).
  void Execute();
  // Until the end flag is set: the controller's WriteInThread, at once again when it wrote, else
  // (unless the end was set meanwhile) a wait of up to 20 ms for the next block. Without a
  // controller it returns at once.
  virtual void ExecuteSelf();
  // The thread's loop has been left.
  void Finish() { mRunning = false; }
  bool IsRunning() const { return mRunning; }
  void End() { mEnd = true; }
  // End, then wait until the thread has left its loop.
  void Join();

 private:
  CThreadBufferController* mController = nullptr;
  std::thread mThread;
  std::atomic<bool> mRunning{false};
  std::atomic<bool> mEnd{false};
};
