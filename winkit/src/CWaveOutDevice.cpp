/*
 * Plays PCM through waveOut from two alternating buffers. WriteData gathers bytes in mPending and
 * passes them to the base class as one block, which ReallyWriteData prepares and queues. The
 * device's callback counts finished blocks in mPlayed, and CollectPlayed turns the count into
 * ReachEnd calls on the thread that writes or closes. Create has to come first, since
 * ReallyWriteData casts its buffer to the type made there.
 */
#include "winkit/CWaveOutDevice.h"

#include <chrono>
#include <memory>
#include <thread>

namespace {

constexpr ULONG kBlockLimit = 0x20000;

// A block and its header with the device.
class CWaveOutDataBuffer : public CDataBuffer {
 public:
  // Unprepares the header with the device, then takes the next block.
  void ReleaseData() override {
    // There is no device until the first Prepare, and so no header to undo.
    if (mDevice) waveOutUnprepareHeader(mDevice, &mHeader, sizeof mHeader);
    CDataBuffer::ReleaseData();
  }
  // The header over the block's bytes, prepared with the device.
  bool Prepare(HWAVEOUT device) {
    mDevice = device;
    // Clears the flags left from the header's last use before it is prepared again.
    mHeader = {};
    mHeader.lpData = reinterpret_cast<LPSTR>(GetBuffer());
    mHeader.dwBufferLength = GetBufferSize();
    return waveOutPrepareHeader(mDevice, &mHeader, sizeof mHeader) == MMSYSERR_NOERROR;
  }
  WAVEHDR* GetHeader() { return &mHeader; }

 private:
  WAVEHDR mHeader{};
  HWAVEOUT mDevice = nullptr;
};

}  // namespace

CWaveOutDevice::CWaveOutDevice() : CBufferController(true) {}

CWaveOutDevice::~CWaveOutDevice() { CWaveOutDevice::Close(); }

void CWaveOutDevice::SetAudioInfo(unsigned short channels, unsigned short bitsPerSample, unsigned long sampleRate) {
  mChannels = channels;
  mBitsPerSample = bitsPerSample;
  mSampleRate = sampleRate;
}

bool CWaveOutDevice::Create() {
  SetBuffers(std::make_unique<CWaveOutDataBuffer>(), std::make_unique<CWaveOutDataBuffer>());
  return true;
}

WAVEFORMATEX CWaveOutDevice::GetWaveFormat() const {
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = mChannels;
  format.nSamplesPerSec = static_cast<DWORD>(mSampleRate);
  format.wBitsPerSample = mBitsPerSample;
  // 16-bit stereo gives 2 * 16 / 8 = 4 bytes a frame, and at 44100 frames a second 176400 bytes.
  format.nBlockAlign = static_cast<WORD>(mChannels * mBitsPerSample / 8);
  format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
  format.cbSize = 0;
  return format;
}

bool CWaveOutDevice::OpenSelf() {
  const WAVEFORMATEX format = GetWaveFormat();
  // Completions left from an earlier session must not count as blocks of this one.
  mPlayed = 0;
  return waveOutOpen(&mDevice, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(&CWaveOutDevice::DeviceReports),
                     reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION) == MMSYSERR_NOERROR;
}

void CWaveOutDevice::CloseSelf() {
  // The gathered rest is queued first, then the loop waits for both buffers, because waveOutClose
  // fails while blocks are still queued.
  if (mPending.GetSize() > 0) CBufferController::WriteData(mPending.GetBuffer(), mPending.GetSize());
  mPending.SetSize(0);
  while (IsPlaying()) PauseWhileBusy();
  waveOutClose(mDevice);
  mDevice = nullptr;
}

bool CWaveOutDevice::WriteData(const unsigned char* data, ULONG count) {
  CollectPlayed();
  const ULONG pending = mPending.GetSize();
  // With 100000 bytes pending, 40000 more would make 140000, past 131072: the 100000 go out and
  // the 40000 start the next block. A single write above the limit stays whole.
  if (pending > 0 && pending + count >= kBlockLimit) {
    CBufferController::WriteData(mPending.GetBuffer(), pending);
    mPending.SetSize(0);
  }
  mPending.Append(data, count);
  return true;
}

bool CWaveOutDevice::ReallyWriteData(CDataBuffer* buffer) {
  auto* block = static_cast<CWaveOutDataBuffer*>(buffer);
  const bool queued = mDevice && block->Prepare(mDevice) &&
                      waveOutWrite(mDevice, block->GetHeader(), sizeof(WAVEHDR)) == MMSYSERR_NOERROR;
  if (queued) return CBufferController::ReallyWriteData(buffer);
  // A refused block is dropped: its buffer would otherwise stay taken for good, and Close wait
  // for it.
  block->ReleaseData();
  return false;
}

void CWaveOutDevice::DeviceReports(HWAVEOUT, UINT message, DWORD_PTR instance, DWORD_PTR, DWORD_PTR) {
  // waveOut functions must not be called from inside this callback, so it does no more than count.
  if (message == WOM_DONE) ++reinterpret_cast<CWaveOutDevice*>(instance)->mPlayed;
}

void CWaveOutDevice::CollectPlayed() {
  // The exchange takes and clears the count in one step, so a block that finishes meanwhile is
  // kept for the next call.
  for (int played = mPlayed.exchange(0); played > 0; --played) ReachEnd();
}

void CWaveOutDevice::PauseWhileBusy() {
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  CollectPlayed();
}

bool CWaveOutDevice::IsPlaying() {
  CollectPlayed();
  CDataBuffer* current = GetCurrentBuffer();
  // Either buffer may still be with the device, so both have to be available before playing is
  // over.
  return current && (!current->IsAvailable() || !GetOtherBuffer(current)->IsAvailable());
}
