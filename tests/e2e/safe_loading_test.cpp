// No DLL placed beside Harmonaut.exe is loaded in place of a system one. A stand-in DLL that
// leaves a marker when it is loaded is copied into the program folder under the names of the
// DLLs the player uses, and Wine is told to prefer such a native DLL to its own, as Windows
// does for every DLL that is not one of its known DLLs.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "e2e/harness.h"
#include "resources/ids.h"

namespace e2e {
namespace {

// The DLLs that are not known DLLs of Windows and that the player or the system DLLs it uses
// load while it starts, plays the four kinds and shows a dialog.
const char* const kPlantedDlls[] = {
    "winmm",    "comctl32", "version", "uxtheme", "msacm32",  "mciwave",  "mciqtz32",
    "mciseq",   "quartz",   "dsound",  "devenum", "avicap32", "msvfw32",  "midimap",
    "mmdevapi", "msdmo",    "actxprxy", "compstui", "psapi",
};

std::string testFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string folder = path;
  return folder.substr(0, folder.find_last_of('\\'));
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : " ") + n;
  return text;
}

std::vector<std::string> markersIn(const std::string& folder) {
  std::vector<std::string> found;
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((folder + "\\*.loaded").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return found;
  do found.push_back(data.cFileName);
  while (FindNextFileA(find, &data));
  FindClose(find);
  return found;
}

// Wine's per-program DLL overrides (the registry form of WINEDLLOVERRIDES, which a started
// process would not inherit): Harmonaut.exe prefers a native DLL of each name to Wine's own,
// for as long as this object lives.
class PreferNativeDlls {
 public:
  explicit PreferNativeDlls(const std::vector<std::string>& names) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kOverrides, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
      return;
    static const char kNative[] = "native,builtin";
    ok_ = true;
    for (const std::string& name : names)
      ok_ = ok_ && RegSetValueExA(key, name.c_str(), 0, REG_SZ,
                                  reinterpret_cast<const BYTE*>(kNative), sizeof kNative) ==
                       ERROR_SUCCESS;
    RegCloseKey(key);
  }
  ~PreferNativeDlls() {
    RegDeleteKeyA(HKEY_CURRENT_USER, kOverrides);
    RegDeleteKeyA(HKEY_CURRENT_USER, kProgram);
  }
  bool ok() const { return ok_; }

 private:
  static constexpr const char* kProgram = "Software\\Wine\\AppDefaults\\Harmonaut.exe";
  static constexpr const char* kOverrides =
      "Software\\Wine\\AppDefaults\\Harmonaut.exe\\DllOverrides";
  bool ok_ = false;
};

TEST(SafeLoading, NoDllOfTheProgramFolderIsLoadedWhileThePlayerStartsAndPlays) {
  const std::string marker = testFolder() + "\\marker.dll";
  ASSERT_TRUE(fileExists(marker)) << marker;

  // The stand-in does leave its marker when it is loaded.
  const std::string probeFolder = makeTempFolder("harmonaut-probe");
  const std::string probe = probeFolder + "\\probe.dll";
  ASSERT_TRUE(CopyFileA(marker.c_str(), probe.c_str(), FALSE));
  HMODULE loaded = LoadLibraryA(probe.c_str());
  ASSERT_NE(loaded, nullptr);
  FreeLibrary(loaded);
  EXPECT_EQ(markersIn(probeFolder), std::vector<std::string>{"probe.dll.loaded"});
  removeTree(probeFolder);

  ProgramFolder folder;
  folder.prepareWithMusic(musicFixtureDir());
  std::vector<std::string> names;
  for (const char* name : kPlantedDlls) {
    names.push_back(name);
    ASSERT_TRUE(CopyFileA(marker.c_str(), folder.path(names.back() + ".dll").c_str(), FALSE));
  }
  PreferNativeDlls preferNative(names);
  ASSERT_TRUE(preferNative.ok());

  Player player(folder);
  HWND window = player.waitForMainWindow();
  ASSERT_NE(window, nullptr) << "loaded: " << joined(markersIn(folder.dir()));
  // Every kind plays once (mp3 and wma through one device, wav and mid through their own).
  const std::set<std::string> titles = {"Lumeharp 6:Sine A.wav", "Lumeharp 6:Sine B.mp3",
                                        "Lumeharp 6:Sine C.wma", "Lumeharp 6:Tune D.mid"};
  std::set<std::string> seen;
  ASSERT_TRUE(waitUntil(
      [&] {
        const std::string now = windowText(window);
        if (titles.count(now) && seen.insert(now).second)
          PostMessageA(window, WM_COMMAND, CMD_NEXT_TRACK, 0);
        return seen == titles;
      },
      60000))
      << seen.size() << " of the four kinds played";
  // A dialog of the player, built from its resources.
  PostMessageA(window, WM_COMMAND, CMD_INTRO_PLAY, 0);
  HWND dialog = player.waitForWindow("#32770", "イントロ再生");
  ASSERT_NE(dialog, nullptr);
  press(dialog, IDC_INTRO_CANCEL);
  ASSERT_TRUE(waitUntil([&] { return !IsWindow(dialog); }));

  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(player.waitForExit(), 0u);
  EXPECT_EQ(joined(markersIn(folder.dir())), "");
}

}  // namespace
}  // namespace e2e
