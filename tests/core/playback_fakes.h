// Scripted MCI device, window shell and mixer for the native playback and volume tests.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/ports.h"
#include "core/catalogue_fakes.h"
#include "playback/playback_ports.h"
#include "volume/master_volume.h"

namespace fakes {

inline hm::WindowHandle const kMainWindow = reinterpret_cast<hm::WindowHandle>(0x1000);

struct SentCommand {
  std::string command;
  hm::WindowHandle notify;
};

// An MCI device that opens what it is told to, reports a fixed length and never notifies: the
// end of a track only ever arrives as a request of the test.
struct ScriptedMci final : hm::MciPort {
  std::vector<SentCommand> sent;
  std::map<std::string, uint32_t> openErrors;  // file name -> error of its open
  std::string length = "3000";
  std::map<std::string, std::string> answers;  // command -> its answer (besides the length)
  std::map<std::string, uint32_t> errors;      // command -> its error
  std::string mode;              // the answer to "status music mode wait"
  uint32_t modeError = 0;        // its error code
  // As a real device: an open under the alias while it is open fails with 289 (duplicate
  // alias) until "close music".
  bool keepsAlias = false;
  bool aliasOpen = false;
  int duplicateOpens = 0;
  // Runs before each command is carried out, as a message handled while MCI waits.
  std::function<void(const std::string&)> whileSending;

  uint32_t send(const std::string& command, std::string* answer, std::size_t answerBytes,
                hm::WindowHandle notify) override {
    if (whileSending) whileSending(command);
    sent.push_back({command, notify});
    if (const uint32_t error = aliasError(command)) return error;
    if (command.rfind("open \"", 0) == 0) {
      const std::string name = command.substr(6, command.find('"', 6) - 6);
      auto it = openErrors.find(name);
      if (it != openErrors.end()) return it->second;
    }
    if (command == "status music mode wait" && modeError) return modeError;
    auto error = errors.find(command);
    if (error != errors.end()) return error->second;
    if (answer) {
      auto given = answers.find(command);
      *answer = command == "status music length wait" ? length
                : command == "status music mode wait" ? mode
                : given != answers.end()              ? given->second
                                                      : std::string();
      if (answer->size() >= answerBytes) answer->resize(answerBytes ? answerBytes - 1 : 0);
    }
    return 0;
  }
  // Wide commands are recorded marked "W:", each unit outside ASCII as <XXXX>; `errors` takes
  // them in that form.
  static std::string recorded(const std::u16string& command) {
    std::string text = "W:";
    for (char16_t c : command) {
      if (c < 0x80) {
        text.push_back(char(c));
      } else {
        char hex[8];
        std::snprintf(hex, sizeof hex, "<%04X>", unsigned(c));
        text += hex;
      }
    }
    return text;
  }
  uint32_t sendWide(const std::u16string& command, hm::WindowHandle notify) override {
    const std::string text = recorded(command);
    if (whileSending) whileSending(text);
    sent.push_back({text, notify});
    auto error = errors.find(text);
    if (error != errors.end()) return error->second;
    return aliasError(text.substr(2));
  }
  // An open that would succeed marks the alias open (errors of `openErrors` and `errors` are
  // looked at after this, so a failing open leaves it closed again).
  uint32_t aliasError(const std::string& command) {
    if (!keepsAlias) return 0;
    if (command == "close music") aliasOpen = false;
    if (command.rfind("open ", 0) != 0 || command.find(" alias music") == std::string::npos)
      return 0;
    if (aliasOpen) {
      ++duplicateOpens;
      return 289;
    }
    const std::string name = command.substr(6, command.find('"', 6) - 6);
    aliasOpen = openErrors.find(name) == openErrors.end() && errors.find(command) == errors.end();
    return 0;
  }
  std::string errorText(uint32_t code) override { return "error " + std::to_string(code); }

  std::vector<std::string> commands() const {
    std::vector<std::string> out;
    for (const SentCommand& c : sent) out.push_back(c.command);
    return out;
  }
  int count(const std::string& command) const {
    int n = 0;
    for (const SentCommand& c : sent) n += c.command == command;
    return n;
  }
};

struct ShownState {
  int icon;
  std::string tip;
  std::u16string wideTip;  // set for a wide state only
};

// The window side: requests are queued for the test to deliver; bitmaps are the files that
// exist (relative to the real current directory), wide folders those on disk by their UTF-8
// names.
struct FakeShell final : hm::PlaybackShell {
  int pendingRequests = 0;
  int repaints = 0;
  std::vector<ShownState> states;
  std::vector<hm::WindowHandle> destroyed;
  std::vector<std::string> loaded;  // "<cwd>/<path>" of every successful load
  std::vector<hm::BitmapHandle> released;
  int pauseCheck = -1;  // -1 never set
  std::deque<int> randoms;
  bool dialogAccepts = true;
  std::string dialogChoice;  // empty: keep the proposed name
  std::string proposed;
  uintptr_t nextBitmap = 0x5000;
  // Runs while a state is shown, as a message handled while the tray's notice waits.
  std::function<void()> whileShowing;

  hm::WindowHandle mainWindow() override { return kMainWindow; }
  void postNextTrackRequest() override { ++pendingRequests; }
  void repaintNow(hm::WindowHandle) override { ++repaints; }
  void showState(hm::WindowHandle, int icon, const std::string& tip) override {
    states.push_back({icon, tip, u""});
    if (whileShowing) whileShowing();
  }
  void showStateWide(hm::WindowHandle, int icon, const std::u16string& tip) override {
    states.push_back({icon, "", tip});
  }
  void destroyWindow(hm::WindowHandle window) override { destroyed.push_back(window); }
  bool isFolderWide(const std::u16string& path) override {
    std::string name = catalogue_fakes::utf8(path);
    for (char& c : name)
      if (c == '\\') c = '/';
    struct stat info;
    return stat(name.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  }
  hm::BitmapHandle loadBitmap(const std::string& path) override {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    std::fclose(f);
    char cwd[PATH_MAX];
    loaded.push_back(std::string(getcwd(cwd, sizeof cwd) ? cwd : "?") + "/" + path);
    return reinterpret_cast<hm::BitmapHandle>(nextBitmap++);
  }
  void releaseBitmap(hm::BitmapHandle bitmap) override { released.push_back(bitmap); }
  void checkPauseItem(bool checked) override { pauseCheck = checked ? 1 : 0; }
  bool saveFileDialog(std::string& path) override {
    proposed = path;
    if (!dialogAccepts) return false;
    if (!dialogChoice.empty()) path = dialogChoice;
    return true;
  }
  int randomValue() override {
    if (randoms.empty()) return 0;
    int r = randoms.front();
    randoms.pop_front();
    return r;
  }
};

// A mixer that keeps what it is given; either control may be missing, and it may miss the
// streams of some devices (Wine's).
struct FakeMixer final : hm::MixerPort {
  bool hasVolume = true;
  bool hasMute = true;
  bool everyStream = true;
  bool volumeReadsFail = false;  // the volume can be set but not read
  uint32_t volume = 20000;
  uint32_t mute = 0;
  std::vector<uint32_t> volumeSets;
  std::vector<uint32_t> muteSets;

  bool setControl(Control control, uint32_t value) override {
    if (control == kVolume) {
      if (!hasVolume) return false;
      volumeSets.push_back(value);
      volume = value;
    } else {
      if (!hasMute) return false;
      muteSets.push_back(value);
      mute = value;
    }
    return true;
  }
  bool getControl(Control control, uint32_t& value) override {
    if (control == kVolume ? !hasVolume : !hasMute) return false;
    if (control == kVolume && volumeReadsFail) return false;
    value = control == kVolume ? volume : mute;
    return true;
  }
  bool reachesEveryStream() override { return everyStream; }
};

// The process's real current directory, so that relative file names follow track starts.
struct RealDirectory final : hm::DirectoryPort {
  std::vector<std::string> changes;
  std::string currentDirectory() override {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) ? buffer : "";
  }
  bool setCurrentDirectory(const std::string& dir) override {
    changes.push_back(dir);
    return chdir(dir.c_str()) == 0;
  }
};

}  // namespace fakes
