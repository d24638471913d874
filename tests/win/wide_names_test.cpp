// Tracks whose names the code page cannot hold (Latin accents, Korean, Thai, an emoji) beside a
// Japanese one, scanned from real folders and started through the real ports: each plays and
// shows its own name in the title, the tray tip and the status panel, with short names and
// without them (as on a volume that makes none).
#include <gtest/gtest.h>
#include <windows.h>
#include <mmsystem.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/tray_win32.h"
#include "base/program_dir.h"
#include "base/settings.h"
#include "base/shell_win32.h"
#include "catalogue/catalogue_win32.h"
#include "catalogue/track_table.h"
#include "catalogue/wide_names.h"
#include "display/display_win32.h"
#include "display/panel_layout.h"
#include "playback/playback_ports.h"
#include "playback/playback_state.h"
#include "playback/playback_win32.h"
#include "resources/ids.h"
#include "support/fakes.h"
#include "volume/file_volume.h"
#include "volume/texts.h"
#include "win/support.h"

namespace {

constexpr int W = 300, H = 80;

struct RecordingTray final : hm::TrayShell {
  std::vector<NOTIFYICONDATAW> wide;
  BOOL notify(DWORD operation, NOTIFYICONDATAW* record) override {
    if (operation == NIM_MODIFY) wide.push_back(*record);
    return TRUE;
  }
};

std::string positionAnswer = "0";
void fixedPosition(char* answer, std::size_t size) {
  std::strncpy(answer, positionAnswer.c_str(), size - 1);
}

std::wstring wideText(const std::u16string& text) {
  return std::wstring(text.begin(), text.end());
}

// The window's own text, read without the ANSI window procedure in between.
std::wstring titleOf(HWND window) {
  wchar_t text[256] = {};
  InternalGetWindowText(window, text, 256);
  return text;
}

long mciPosition() {
  char answer[32] = {};
  mciSendStringA("status music position wait", answer, sizeof answer, nullptr);
  return std::atol(answer);
}

struct Track {
  std::wstring folder;  // below the music folder, or empty
  std::wstring name;
  const char* sample;   // the sample track it copies
};
const Track kTracks[] = {
    {L"", L"\u65e5\u672c\u8a9e\u306e\u66f2.wav", "Sine A.wav"},  // 日本語の曲.wav
    {L"", L"\u00c7a \u00e9t\u00e9.wav", "Sine A.wav"},            // Ça été.wav
    {L"", L"\ub178\ub798.mp3", "Sine B.mp3"},                    // 노래.mp3
    {L"", L"\u0e40\u0e1e\u0e25\u0e07.wav", "Sine A.wav"},        // เพลง.wav (Thai)
    {L"", L"Rock \U0001F3B8.wav", "Sine A.wav"},                 // Rock 🎸.wav
    {L"Caf\u00e9", L"inner.wav", "Sine A.wav"},                  // Café\inner.wav
};

class WideTracks : public testing::Test {
 protected:
  void SetUp() override {
    const char* samples = std::getenv("HARMONAUT_MUSIC");
    ASSERT_NE(samples, nullptr) << "HARMONAUT_MUSIC names the sample tracks";
    music = program.file("music");
    ASSERT_TRUE(CreateDirectoryA(music.c_str(), nullptr));
    ASSERT_TRUE(winfiles::makeFolderWide(music, L"Caf\u00e9"));
    for (const Track& t : kTracks) {
      const std::wstring to = winfiles::widen(music) + L"\\" +
                              (t.folder.empty() ? L"" : t.folder + L"\\") + t.name;
      ASSERT_TRUE(CopyFileW(winfiles::widen(std::string(samples) + "\\" + t.sample).c_str(),
                            to.c_str(), FALSE));
    }

    savedUi = hm::ports().ui;
    hm::ports().ui = &ui;
    savedMain = hm::mainWindow;
    window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, W, H, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    hm::mainWindow = window;
    hm::programDir = program.path();
    hm::settings = hm::Settings{};
    hm::settings.textColour = {0, 0, 255};
    hm::settings.useSkin = 0;
    hm::createDrawingObjects();
    hm::statusPositionQuery = fixedPosition;

    savedTray = hm::trayShell();
    hm::trayShell() = &tray;
    hm::addTray(window, IDI_TRAY_STARTING, "Lumeharp 6:Starting");
    hm::playbackListeners().trayState = [](int icon, const char* tip) { hm::modifyTray(icon, tip); };
    hm::playbackListeners().trayStateWide = [](int icon, const char16_t* tip) {
      hm::modifyTrayWide(icon, tip);
    };

    bitmap = {};
    bitmap.bmiHeader.biSize = sizeof bitmap.bmiHeader;
    bitmap.bmiHeader.biWidth = W;
    bitmap.bmiHeader.biHeight = -H;
    bitmap.bmiHeader.biPlanes = 1;
    bitmap.bmiHeader.biBitCount = 32;
    bitmap.bmiHeader.biCompression = BI_RGB;
    dc = CreateCompatibleDC(nullptr);
    void* b = nullptr;
    section = CreateDIBSection(dc, &bitmap, DIB_RGB_COLORS, &b, nullptr, 0);
    ASSERT_NE(section, nullptr);
    bits = static_cast<uint32_t*>(b);
    oldBitmap = SelectObject(dc, section);
  }

  void TearDown() override {
    hm::stopPlayback();
    hm::deleteTray();
    hm::trayShell() = savedTray;
    hm::playbackListeners() = hm::PlaybackListeners();
    hm::shortNameLookup() = savedLookup;
    hm::statusPositionQuery = hm::mciPositionQuery;
    hm::deleteDrawingObjects();
    SelectObject(dc, oldBitmap);
    DeleteObject(section);
    DeleteDC(dc);
    hm::mainWindow = savedMain;
    DestroyWindow(window);
    hm::ports().ui = savedUi;
    std::memset(hm::trackTable, 0, sizeof hm::trackTable);
    hm::trackCount = 0;
    hm::clearWideNames();
    hm::currentTrack = -1;
    hm::trackPicture = nullptr;
    hm::lastBarWidth = -1;
    MSG m;
    while (PeekMessageA(&m, nullptr, MM_MCINOTIFY, MM_MCINOTIFY, PM_REMOVE)) {}
  }

  void scan() {
    std::memset(hm::trackTable, 0, sizeof hm::trackTable);
    hm::trackCount = 0;
    hm::clearWideNames();
    ASSERT_TRUE(hm::scanFolder(nullptr, music.c_str()));
    ASSERT_TRUE(ui.shown.empty());
    ASSERT_EQ(hm::trackCount, int(std::size(kTracks)));
  }

  // The row of the track whose own name is `name`.
  int rowOf(const std::wstring& name) {
    for (int row = 0; row < hm::trackCount; ++row) {
      const hm::WideTrackName* wide = hm::wideNameOf(row);
      const std::wstring own =
          wide ? wideText(wide->name()) : winfiles::widen(hm::trackTable[row].fileName);
      if (own == name) return row;
    }
    return -1;
  }

  std::vector<uint32_t> paintPanel() {
    hm::lastBarWidth = -1;
    hm::paintStatus(window, dc);
    GdiFlush();
    return std::vector<uint32_t>(bits, bits + W * H);
  }

  // The panel as it must look with `text`: the panel drawn with its text in the background's
  // colour, then `text` drawn over it where the panel puts its text.
  std::vector<uint32_t> expectedPanel(const std::wstring& text) {
    const hm::Colour textColour = hm::settings.textColour;
    hm::settings.textColour = hm::settings.backgroundColour;
    std::vector<uint32_t> blank = paintPanel();
    hm::settings.textColour = textColour;
    std::memcpy(bits, blank.data(), blank.size() * sizeof(uint32_t));
    RECT rect = {0, H / 2 - 20, W, H};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 255));
    DrawTextW(dc, text.c_str(), -1, &rect, DT_CENTER);
    GdiFlush();
    std::vector<uint32_t> expected(bits, bits + W * H);
    EXPECT_NE(expected, blank) << "the text shows";
    return expected;
  }

  // Starts every track in turn and checks what it shows and that it plays.
  void startEach() {
    for (std::size_t i = 0; i < std::size(kTracks); ++i) {
      const Track& t = kTracks[i];
      SCOPED_TRACE(i);
      const int row = rowOf(t.name);
      ASSERT_GE(row, 0);
      hm::currentTrack = row;
      hm::selectionChecks = false;
      hm::paused = false;
      ASSERT_TRUE(hm::startTrack(window));
      ASSERT_TRUE(hm::trackOpen);
      EXPECT_GT(hm::trackLengthMs, 2800);
      const std::wstring tip = L"Lumeharp 6:" + t.name;
      EXPECT_EQ(titleOf(window), tip);
      if (hm::wideNameOf(row)) {
        ASSERT_FALSE(tray.wide.empty());
        EXPECT_EQ(tray.wide.back().cbSize, DWORD(NOTIFYICONDATAW_V1_SIZE));
        EXPECT_EQ(tray.wide.back().uID, UINT(TRAY_ICON_ID));
        EXPECT_EQ(tray.wide.back().uFlags, UINT(NIF_MESSAGE | NIF_ICON | NIF_TIP));
        EXPECT_NE(tray.wide.back().hIcon, nullptr);
        EXPECT_EQ(std::wstring(tray.wide.back().szTip), tip);
      }
      // The panel shows the name up to its first dot.
      const std::wstring shown = t.name.substr(0, t.name.find(L'.'));
      positionAnswer = "0";
      const std::vector<uint32_t> panel = paintPanel();
      char total[hm::kTimeTextBytes];
      hm::formatMinutesSeconds(uint32_t(hm::trackLengthMs), total);
      EXPECT_EQ(panel, expectedPanel(shown + L"\nPlay 00:00 / " + winfiles::widen(total)));
      // The alias opened by the wide path takes the ANSI commands: the position moves.
      const DWORD begin = GetTickCount();
      while (mciPosition() <= 0 && GetTickCount() - begin < 5000) Sleep(20);
      EXPECT_GT(mciPosition(), 0);
    }
  }

  wintest::TempCurrentDir program;
  std::string music;
  fakes::ScriptedUi ui;
  RecordingTray tray;
  HWND window = nullptr;
  BITMAPINFO bitmap;
  HDC dc = nullptr;
  HBITMAP section = nullptr;
  HGDIOBJ oldBitmap = nullptr;
  uint32_t* bits = nullptr;

 private:
  hm::UiPort* savedUi = nullptr;
  HWND savedMain = nullptr;
  hm::TrayShell* savedTray = nullptr;
  hm::ShortNameLookup savedLookup = hm::shortNameLookup();
};

TEST_F(WideTracks, WithShortNamesTheTableHoldsThemAndEachTrackShowsItsOwnName) {
  scan();
  for (const Track& t : kTracks) {
    const int row = rowOf(t.name);
    ASSERT_GE(row, 0);
    const hm::TrackEntry& entry = hm::trackTable[row];
    if (!t.folder.empty()) {
      // Café is entered by its short name; the name inside is the file's own.
      EXPECT_EQ(std::string(entry.folder), music + "\\" + winfiles::shortNameOf(music, t.folder));
      EXPECT_EQ(hm::wideNameOf(row), nullptr);
    } else if (row == rowOf(kTracks[0].name)) {
      EXPECT_EQ(std::string(entry.fileName), "日本語の曲.wav");
      EXPECT_EQ(hm::wideNameOf(row), nullptr);
    } else {
      EXPECT_EQ(std::string(entry.fileName), winfiles::shortNameOf(music, t.name));
      ASSERT_NE(hm::wideNameOf(row), nullptr);
      EXPECT_TRUE(hm::hasAnsiPath(row));
    }
  }
  startEach();
}

// volume.dat names the track by its short path; the message names it by its own.
TEST_F(WideTracks, AStoredVolumeIsToldByTheTracksOwnPath) {
  scan();
  const std::wstring name = kTracks[2].name;  // 노래.mp3
  hm::currentTrack = rowOf(name);
  ASSERT_GE(hm::currentTrack, 0);
  std::wstring told;
  wintest::Answerer answer("情報", [&](HWND box) {
    wchar_t text[512] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 512);
    told = text;
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  hm::setFileVolume(window, 40);
  ASSERT_EQ(answer.answered(), 1);
  EXPECT_EQ(told, winfiles::widen(music) + L"\\" + name +
                      L" \u306e\u97f3\u91cf\u5236\u5fa1\u306f\u6b63\u5e38\u306b"
                      L"\u8a2d\u5b9a\u3055\u308c\u307e\u3057\u305f\u3002");  // の音量制御は正常に設定されました。
  EXPECT_EQ(wintest::readAll(program.file("volume.dat")),
            music + "\\" + winfiles::shortNameOf(music, name) + ",40\n");
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(WideTracks, WithoutShortNamesTheWidePathsOpenAndNoAnsiFileNamesThem) {
  hm::shortNameLookup() = [](const WIN32_FIND_DATAW&) { return std::string(); };
  scan();
  for (const Track& t : kTracks) {
    const int row = rowOf(t.name);
    ASSERT_GE(row, 0);
    const bool ownAnsi = row == rowOf(kTracks[0].name);
    EXPECT_EQ(hm::hasAnsiPath(row), ownAnsi);
    // Café\inner.wav keeps its own ANSI name; only its folder lacks one.
    EXPECT_EQ(hm::hasAnsiName(row), ownAnsi || !t.folder.empty());
  }
  startEach();

  // The current track (Café\inner.wav) has no path volume.dat could hold.
  hm::setFileVolume(nullptr, 40);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, hm::texts::vol::kNoAnsiPath);
  EXPECT_EQ(ui.shown[0].caption, "エラー");
  EXPECT_EQ(ui.shown[0].style, unsigned(MB_OK | MB_ICONERROR));
  EXPECT_FALSE(winfiles::fileExists(program.file("volume.dat")));
}

TEST_F(WideTracks, WithoutShortNamesATrackWhoseFolderIsGoneIsSkippedWithoutAQuestion) {
  hm::shortNameLookup() = [](const WIN32_FIND_DATAW&) { return std::string(); };
  // 노래 (Korean) beside the others: the table can only hold it as ??.
  const std::wstring korean = winfiles::widen(music) + L"\\\ub178\ub798";
  const std::wstring inside = korean + L"\\inside.wav";
  ASSERT_TRUE(winfiles::makeFolderWide(music, L"\ub178\ub798"));
  ASSERT_TRUE(CopyFileW(winfiles::widen(std::string(std::getenv("HARMONAUT_MUSIC")) +
                                        "\\Sine A.wav").c_str(),
                        inside.c_str(), FALSE));
  ASSERT_TRUE(hm::scanFolder(nullptr, music.c_str()));
  ASSERT_EQ(hm::trackCount, int(std::size(kTracks)) + 1);
  const int inKorean = rowOf(L"inside.wav");
  ASSERT_GE(inKorean, 0);
  ASSERT_FALSE(hm::hasAnsiPath(inKorean));

  // Each start of a track that is gone asks for the next track and nothing else.
  auto startGone = [&](int row) {
    SCOPED_TRACE(row);
    hm::currentTrack = row;
    hm::selectionChecks = false;
    hm::paused = false;
    EXPECT_FALSE(hm::startTrack(window));
    EXPECT_FALSE(hm::trackOpen);
    EXPECT_TRUE(hm::selectionChecks);
    int requests = 0;
    MSG m;
    while (PeekMessageW(&m, window, MM_MCINOTIFY, MM_MCINOTIFY, PM_REMOVE)) ++requests;
    EXPECT_EQ(requests, 1);
  };
  // Its folder goes; then the whole music folder, as an unplugged stick takes it.
  ASSERT_TRUE(DeleteFileW(inside.c_str()));
  ASSERT_TRUE(RemoveDirectoryW(korean.c_str()));
  startGone(inKorean);
  winfiles::removeTree(music);
  ASSERT_EQ(GetFileAttributesW(winfiles::widen(music).c_str()), INVALID_FILE_ATTRIBUTES);
  for (int row = 0; row < hm::trackCount; ++row) startGone(row);
  EXPECT_TRUE(ui.shown.empty()) << (ui.shown.empty() ? "" : ui.shown[0].text);
}

}  // namespace
