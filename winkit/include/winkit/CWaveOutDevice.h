#pragma once
// Plays PCM through the system's sound output (the wave-out calls). Written bytes gather until a
// block of nearly 128 KiB is full (a single larger write makes a block of its own); each block is
// queued on the device while the next gathers, two at most (immediate mode).
//
// The device reports a played block on a thread of its own, which must not call back into the
// device: the report is only counted there, and the producer's thread gives the played buffers
// back (unpreparing their headers) whenever it writes, waits for a buffer or closes.
#include <atomic>

#include "enginebase/CBufferController.h"
#include "enginebase/CHandle.h"
#include "win32/WaveOut.h"

class CWaveOutDevice : public CBufferController {
 public:
  CWaveOutDevice();
  // Closes the device (after playing what was written).
  ~CWaveOutDevice() override;

  // The format the next Open uses: 2 channels of 16 bits at 44,100 Hz unless set.
  void SetAudioInfo(unsigned short channels, unsigned short bitsPerSample, unsigned long sampleRate);
  // The two wave-out buffers.
  bool Create() override;
  bool IsOpen() override { return mDevice != nullptr; }
  // Gathers the bytes; once gathered bytes and these would reach 131,072, the gathered ones go to
  // the device first. True.
  bool WriteData(const unsigned char* data, ULONG count) override;
  // Prepares the buffer's header and queues it on the device; false when either is refused (the
  // block is then dropped).
  bool ReallyWriteData(CDataBuffer* buffer) override;
  // The bytes gathered and not yet handed to the device.
  ULONG GetPendingSize() const { return mPending.GetSize(); }

  // The format record the next Open passes to the device.
  WAVEFORMATEX GetWaveFormat() const;

 protected:
  // The default device for PCM in the stored format; false when it does not open.
  bool OpenSelf() override;
  // Hands the gathered bytes over, waits until the device has played every block, closes it.
  void CloseSelf() override;

 private:
  static void DeviceReports(HWAVEOUT device, UINT message, DWORD_PTR instance, DWORD_PTR, DWORD_PTR);
  // Producer thread: gives back the buffers the device has reported played.
  void CollectPlayed();
  void PauseWhileBusy() override;
  bool IsPlaying();

  HWAVEOUT mDevice = nullptr;
  unsigned short mChannels = 2;
  unsigned short mBitsPerSample = 16;
  unsigned long mSampleRate = 44100;
  CHandle mPending;
  std::atomic<int> mPlayed{0};  // reported by the device, not yet given back
};
