#include "app/audio_warmup_win32.h"

#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <string>

#include "base/shell_win32.h"
#include "catalogue/track_table.h"
#include "playback/playback_ports.h"
#include "volume/master_volume.h"

namespace hm {
namespace {

// Past this the main thread stops waiting and makes its own call, which then waits inside the
// driver as it did before there was a worker.
constexpr DWORD kReadyWaitMs = 10000;
// The end of the program waits this long for a worker still inside a driver's start.
constexpr DWORD kEndWaitMs = 5000;

const wchar_t kWorkerProperty[] = L"Harmonaut.AudioWarmupUs";
const wchar_t kWaitProperty[] = L"Harmonaut.AudioWaitUs";

int64_t nowUs() {
  LARGE_INTEGER frequency, count;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&count);
  return count.QuadPart / frequency.QuadPart * 1000000 +
         count.QuadPart % frequency.QuadPart * 1000000 / frequency.QuadPart;
}

// Events are manual-reset: once set, every later wait passes at once. Fields written by one
// thread before it sets an event are read by the other only after waiting for that event.
struct Worker {
  HANDLE thread = nullptr;
  HANDLE mixerReady = nullptr;    // the mixer has been opened and closed
  HANDLE kindsKnown = nullptr;    // the main thread has read types.dat, or the program ends
  HANDLE devicesReady = nullptr;  // the MCI devices of the enabled kinds have been opened
  bool waveEnabled = false;       // written before kindsKnown
  bool ending = false;            // written before kindsKnown
  int64_t mixerUs = 0;            // from the worker's start to mixerReady
  int64_t devicesUs = 0;          // the devices' part, before devicesReady
  // Main thread only.
  bool kindsTold = false;
  bool mixerSeen = false;
  bool devicesSeen = false;
  int64_t waitedUs = 0;
  ATOM workerAtom = 0;
  ATOM waitAtom = 0;
};

Worker worker;

// What the set-up's first volume read reaches before the value: the mixer of device 0 and its
// speakers line. Opening the mixer starts the audio driver.
void startMixer() {
  HMIXER mixer = nullptr;
  if (mixerOpen(&mixer, 0, 0, 0, 0) != MMSYSERR_NOERROR) return;
  MIXERLINEW line = {};
  line.cbStruct = sizeof line;
  line.dwComponentType = MIXERLINE_COMPONENTTYPE_DST_SPEAKERS;
  mixerGetLineInfoW(reinterpret_cast<HMIXEROBJ>(mixer), &line,
                    MIXER_OBJECTF_HMIXER | MIXER_GETLINEINFOF_COMPONENTTYPE);
  mixerClose(mixer);
}

// The wave device without a file (a new, empty wave in memory). Its MCI driver stays loaded, as
// it would once a track had opened through it, so that the close does not unload what the first
// wav then needs. The other kinds' devices are left alone: without a file the sequencer opens
// in a millisecond anyway, and the DirectShow device opens nothing (its cost is the file's).
void startWaveDevice() {
  if (mciSendStringW(L"open new type waveaudio alias harmonaut_warmup wait", nullptr, 0,
                     nullptr) != 0)
    return;
  HMODULE driver = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN, L"mciwave.dll", &driver);
  mciSendStringW(L"close harmonaut_warmup wait", nullptr, 0, nullptr);
}

DWORD WINAPI warmUp(LPVOID) {
  const int64_t started = nowUs();
  startMixer();
  worker.mixerUs = nowUs() - started;
  SetEvent(worker.mixerReady);

  WaitForSingleObject(worker.kindsKnown, INFINITE);
  if (worker.ending) return 0;
  const int64_t devices = nowUs();
  if (worker.waveEnabled) startWaveDevice();
  worker.devicesUs = nowUs() - devices;
  SetEvent(worker.devicesReady);
  return 0;
}

void publish(ATOM atom, int64_t us) {
  if (mainWindow && atom)
    SetPropW(mainWindow, reinterpret_cast<LPCWSTR>(uintptr_t(atom)), HANDLE(intptr_t(us + 1)));
}

// Waits for one of the worker's steps. Once it is done, the window tells what the worker has
// taken so far and how long this thread has waited for it.
void await(HANDLE event) {
  const int64_t before = nowUs();
  const bool done = WaitForSingleObject(event, kReadyWaitMs) == WAIT_OBJECT_0;
  worker.waitedUs += nowUs() - before;
  if (!done) return;
  publish(worker.workerAtom,
          worker.mixerUs + (event == worker.devicesReady ? worker.devicesUs : 0));
  publish(worker.waitAtom, worker.waitedUs);
}

// Each step is waited for once: a worker that overran the wait is not waited for again.
void awaitMixer() {
  if (!worker.thread || worker.mixerSeen) return;
  worker.mixerSeen = true;
  await(worker.mixerReady);
}

// Only an open needs a device; it waits once the worker has been told what to open.
void awaitDevices(bool opens) {
  if (!opens || !worker.thread || !worker.kindsTold || worker.devicesSeen) return;
  worker.devicesSeen = worker.mixerSeen = true;
  await(worker.devicesReady);
}

// The platform's mixer, reached once the worker has started the driver.
class AwaitingMixer final : public MixerPort {
 public:
  explicit AwaitingMixer(MixerPort* mixer) : mixer_(mixer) {}
  bool setControl(Control control, uint32_t value) override {
    awaitMixer();
    return mixer_->setControl(control, value);
  }
  bool getControl(Control control, uint32_t& value) override {
    awaitMixer();
    return mixer_->getControl(control, value);
  }
  bool reachesEveryStream() override { return mixer_->reachesEveryStream(); }

 private:
  MixerPort* mixer_;
};

// The platform's MCI, whose opens come after the worker's own.
class AwaitingMci final : public MciPort {
 public:
  explicit AwaitingMci(MciPort* mci) : mci_(mci) {}
  uint32_t send(const std::string& command, std::string* answer, std::size_t answerBytes,
                WindowHandle notify) override {
    awaitDevices(command.compare(0, 5, "open ") == 0);
    return mci_->send(command, answer, answerBytes, notify);
  }
  uint32_t sendWide(const std::u16string& command, WindowHandle notify) override {
    awaitDevices(command.compare(0, 5, u"open ") == 0);
    return mci_->sendWide(command, notify);
  }
  std::string errorText(uint32_t code) override { return mci_->errorText(code); }

 private:
  MciPort* mci_;
};

void closeEvents() {
  for (HANDLE* event : {&worker.mixerReady, &worker.kindsKnown, &worker.devicesReady}) {
    if (*event) CloseHandle(*event);
    *event = nullptr;
  }
}

}  // namespace

AudioWarmup::AudioWarmup() {
  MixerPort*& mixer = volumePorts().mixer;
  MciPort*& mci = playbackPorts().mci;
  if (!mixer || !mci) return;
  worker.mixerReady = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  worker.kindsKnown = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  worker.devicesReady = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!worker.mixerReady || !worker.kindsKnown || !worker.devicesReady) {
    closeEvents();
    return;
  }
  worker.thread = CreateThread(nullptr, 0, warmUp, nullptr, 0, nullptr);
  if (!worker.thread) {
    closeEvents();
    return;
  }
  static AwaitingMixer awaitingMixer(mixer);
  static AwaitingMci awaitingMci(mci);
  mixer = &awaitingMixer;
  mci = &awaitingMci;
  worker.workerAtom = GlobalAddAtomW(kWorkerProperty);
  worker.waitAtom = GlobalAddAtomW(kWaitProperty);
}

AudioWarmup::~AudioWarmup() {
  if (worker.thread) {
    if (!worker.kindsTold) {
      worker.ending = true;
      SetEvent(worker.kindsKnown);
    }
    // A worker that is still inside a driver after this is left to the end of the process.
    const bool ended = WaitForSingleObject(worker.thread, kEndWaitMs) == WAIT_OBJECT_0;
    CloseHandle(worker.thread);
    worker.thread = nullptr;
    if (ended) closeEvents();
  }
  if (worker.workerAtom) GlobalDeleteAtom(worker.workerAtom);
  if (worker.waitAtom) GlobalDeleteAtom(worker.waitAtom);
  worker.workerAtom = worker.waitAtom = 0;
}

void withdrawAudioFigures(HWND window) {
  for (ATOM atom : {worker.workerAtom, worker.waitAtom})
    if (window && atom) RemovePropW(window, reinterpret_cast<LPCWSTR>(uintptr_t(atom)));
}

void audioKindsKnown() {
  if (!worker.thread || worker.kindsTold) return;
  worker.waveEnabled = extensionEnabled[kWav] != 0;
  worker.kindsTold = true;
  SetEvent(worker.kindsKnown);
}

}  // namespace hm
