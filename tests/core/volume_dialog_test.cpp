// The volume dialog's rules over a fake mixer: the slider taken from the mixer, the slider and
// the mute box applied on every tick, the take-over of a stored volume, the buttons.
#include <gtest/gtest.h>

#include "core/playback_fixture.h"
#include "resources/ids.h"
#include "volume/file_volume.h"
#include "volume/master_volume.h"
#include "volume/volume_dialog.h"

namespace {

using testsupport::readAll;
using testsupport::writeAll;

void* const kDialog = reinterpret_cast<void*>(0x112);

// The controls of the dialog; the slider clamps like a trackbar (default range 0..100).
struct FakeDialog final : hm::VolumeDialogView {
  int low = 0, high = 100, position = 0;
  int text = -1;  // -1: never set (the resource shows "0")
  bool mute = false;

  hm::WindowHandle window() override { return kDialog; }
  void setSliderRange(int l, int h) override {
    low = l;
    high = h;
    setSliderPosition(position);
  }
  void setSliderPosition(int p) override { position = p < low ? low : p > high ? high : p; }
  int sliderPosition() override { return position; }
  void setPercentText(int percent) override { text = percent; }
  void setMuteChecked(bool checked) override { mute = checked; }
  bool muteChecked() override { return mute; }
};

class VolumeDialogTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    savedDefault_ = hm::defaultVolume;
    savedDefaultRead_ = hm::defaultVolumeRead;
  }
  void TearDown() override {
    hm::defaultVolume = savedDefault_;
    hm::defaultVolumeRead = savedDefaultRead_;
    PlayerTest::TearDown();
  }
  // Opens the dialog on a mixer at `volume` and forgets the mixer's writes so far.
  void open(uint32_t volume) {
    mixer.volume = volume;
    hm::openVolumeDialog(dialog);
    mixer.volumeSets.clear();
    mixer.muteSets.clear();
  }
  FakeDialog dialog;

 private:
  uint16_t savedDefault_ = 0;
  bool savedDefaultRead_ = false;
};

TEST_F(VolumeDialogTest, OpeningTakesTheSliderFromTheMixerAndTheFirstTickWritesItBack) {
  struct Case {
    uint32_t volume;
    int position, text;       // at opening
    uint32_t ticked;          // the master volume after the first tick
    int tickedText;
  } cases[] = {
      {65535, 0, 100, 65535, 100},
      {0, 99, 0, 655, 1},
      {20 * 65535 / 100, 79, 20, 21 * 65535 / 100, 21},  // 13107 -> 13762
      {49151, 25, 74, 49151, 75},                         // the 75 % preset comes back
      {32767, 50, 49, 32767, 50},
      {16383, 75, 24, 16383, 25},
      {1, 99, 0, 655, 1},
  };
  for (const Case& c : cases) {
    reset();
    dialog = FakeDialog{};
    open(c.volume);
    EXPECT_EQ(dialog.low, 0) << c.volume;
    EXPECT_EQ(dialog.high, 100) << c.volume;
    EXPECT_EQ(dialog.position, c.position) << c.volume;
    EXPECT_EQ(dialog.text, c.text) << c.volume;
    EXPECT_TRUE(mixer.volumeSets.empty()) << "opening only reads";
    hm::volumeDialogTick(dialog);
    EXPECT_EQ(mixer.volume, c.ticked) << c.volume;
    EXPECT_EQ(dialog.text, c.tickedText) << c.volume;
    EXPECT_EQ(mixer.muteSets, std::vector<uint32_t>{0}) << c.volume;
  }
}

TEST_F(VolumeDialogTest, AnUnreadableMixerShowsSilenceAndAnUnreadableMuteLeavesTheBoxClear) {
  mixer.hasVolume = false;
  mixer.hasMute = false;
  dialog.position = 30;  // whatever the slider showed before
  hm::openVolumeDialog(dialog);
  EXPECT_EQ(dialog.position, 100);
  EXPECT_EQ(dialog.text, 0);
  EXPECT_FALSE(dialog.mute);
  // The ticks go on quietly while the mixer refuses.
  hm::volumeDialogTick(dialog);
  EXPECT_EQ(dialog.text, 0);
  EXPECT_TRUE(ui.shown.empty());

  // Volume readable, mute not: the box stays as the resource made it.
  reset();
  dialog = FakeDialog{};
  mixer.hasMute = false;
  open(32767);
  EXPECT_FALSE(dialog.mute);
  EXPECT_EQ(dialog.position, 50);
}

// A mixer whose volume cannot be read, though it could be set: the ticks write nothing until a
// read succeeds (silence shown is no volume read), and a read that fails later keeps the last
// value read. The user's own slider or preset is set at once.
TEST_F(VolumeDialogTest, NothingIsWrittenUntilTheMixerHasBeenRead) {
  mixer.volumeReadsFail = true;
  open(49151);  // the 75 % preset
  EXPECT_EQ(dialog.text, 0);
  for (int i = 0; i < 3; ++i) hm::volumeDialogTick(dialog);
  EXPECT_TRUE(mixer.volumeSets.empty());
  EXPECT_TRUE(mixer.muteSets.empty());
  EXPECT_EQ(mixer.volume, 49151u);
  // The read comes back: the slider shows it, and the ticks after write it.
  mixer.volumeReadsFail = false;
  hm::volumeDialogTick(dialog);
  EXPECT_EQ(dialog.text, 74);
  EXPECT_TRUE(mixer.volumeSets.empty());
  hm::volumeDialogTick(dialog);
  EXPECT_EQ(mixer.volumeSets, std::vector<uint32_t>{49151});

  // A stored volume to take over while the mixer cannot be read: the slider keeps the last
  // value read, and nothing is written over the stored volume until it has been read.
  writeAll("volume.dat", "C:\\A\\x.mp3,30\n");
  hm::applyFileVolume("C:\\A\\x.mp3");
  mixer.volumeReadsFail = true;
  mixer.volumeSets.clear();
  for (int i = 0; i < 3; ++i) hm::volumeDialogTick(dialog);
  EXPECT_EQ(dialog.text, 75);
  EXPECT_TRUE(mixer.volumeSets.empty());
  mixer.volumeReadsFail = false;
  hm::volumeDialogTick(dialog);
  EXPECT_EQ(dialog.text, 29);
  hm::volumeDialogTick(dialog);
  EXPECT_EQ(mixer.volumeSets, std::vector<uint32_t>{19660});

  // Never read, then a preset: the user's choice is set.
  reset();
  dialog = FakeDialog{};
  mixer.volumeReadsFail = true;
  open(49151);
  EXPECT_TRUE(hm::volumeDialogCommand(dialog, IDC_VOLUME_25));
  EXPECT_EQ(mixer.volumeSets, std::vector<uint32_t>{16383});
  EXPECT_EQ(dialog.text, 25);
}

TEST_F(VolumeDialogTest, TheMuteBoxFollowsTheMixerAtOpeningAndRulesItOnEveryTick) {
  mixer.mute = 5;  // any non-zero state is "on"
  open(65535);
  EXPECT_TRUE(dialog.mute);
  hm::volumeDialogTick(dialog);
  EXPECT_EQ(mixer.mute, 1u);
  // The mute command of the menu is undone by the next tick, as is a preset of the menu.
  hm::onVolumeCommand(fakes::kMainWindow, 606);
  hm::onVolumeCommand(fakes::kMainWindow, 604);
  EXPECT_EQ(mixer.mute, 0u);
  hm::volumeDialogTick(dialog);
  EXPECT_EQ(mixer.mute, 1u);
  EXPECT_EQ(mixer.volume, 65535u);

  // The box itself switches mute at once.
  dialog.mute = false;
  mixer.muteSets.clear();
  EXPECT_TRUE(hm::volumeDialogCommand(dialog, IDC_VOLUME_MUTE));
  EXPECT_EQ(mixer.muteSets, std::vector<uint32_t>{0});
}

TEST_F(VolumeDialogTest, PresetsMoveTheSliderAndApplyAtOnce) {
  struct Case {
    int id, position;
    uint32_t volume;
  } cases[] = {{IDC_VOLUME_100, 0, 65535},
               {IDC_VOLUME_75, 25, 49151},
               {IDC_VOLUME_50, 50, 32767},
               {IDC_VOLUME_25, 75, 16383},
               {IDC_VOLUME_0, 100, 0}};
  open(20000);
  for (const Case& c : cases) {
    mixer.volumeSets.clear();
    EXPECT_TRUE(hm::volumeDialogCommand(dialog, c.id));
    EXPECT_EQ(dialog.position, c.position) << c.id;
    EXPECT_EQ(mixer.volumeSets, std::vector<uint32_t>{c.volume}) << c.id;
    EXPECT_EQ(dialog.text, 100 - c.position) << c.id;
  }
}

TEST_F(VolumeDialogTest, DefaultVolumeIsUsedAndSetFromTheSlider) {
  struct Case {
    uint16_t defaultVolume;
    int position;
    uint32_t volume;
  } cases[] = {{65535, 0, 65535},             // 99 - 100 is held at the top
               {20000, 69, 31 * 65535 / 100},  // 30 %, one up as every sync
               {0, 99, 655}};
  for (const Case& c : cases) {
    open(40000);
    hm::defaultVolume = c.defaultVolume;
    mixer.volumeSets.clear();
    EXPECT_TRUE(hm::volumeDialogCommand(dialog, IDC_VOLUME_USE_DEFAULT));
    EXPECT_EQ(dialog.position, c.position) << c.defaultVolume;
    EXPECT_EQ(mixer.volumeSets, std::vector<uint32_t>{c.volume}) << c.defaultVolume;
    EXPECT_EQ(hm::defaultVolume, c.defaultVolume) << "using it keeps it";
  }

  dialog.setSliderPosition(40);
  mixer.volumeSets.clear();
  hm::defaultVolumeRead = false;  // the mixer could not be read at set-up
  EXPECT_TRUE(hm::volumeDialogCommand(dialog, IDC_VOLUME_SET_DEFAULT));
  EXPECT_EQ(hm::defaultVolume, 60 * 65535 / 100);
  EXPECT_TRUE(hm::defaultVolumeRead) << "tear-down restores a default the user set";
  EXPECT_TRUE(mixer.volumeSets.empty()) << "setting the default does not change the volume";
}

TEST_F(VolumeDialogTest, AStoredVolumeAppliedByATrackStartIsTakenOverNotOverridden) {
  writeAll("volume.dat", "C:\\A\\x.mp3,30\n");
  open(65535);
  // The track starts between two ticks.
  hm::applyFileVolume("C:\\A\\x.mp3");
  ASSERT_EQ(hm::currentFileVolume, 19660);
  ASSERT_EQ(mixer.volume, 19660u);
  mixer.volumeSets.clear();
  hm::volumeDialogTick(dialog);
  EXPECT_EQ(dialog.position, 70);  // 19660 is 29 %
  EXPECT_EQ(dialog.text, 29);
  EXPECT_EQ(hm::currentFileVolume, -1);
  EXPECT_TRUE(mixer.volumeSets.empty());
  EXPECT_TRUE(mixer.muteSets.empty());
  // From then on the slider rules again, and it stays at that volume.
  hm::volumeDialogTick(dialog);
  EXPECT_EQ(mixer.volumeSets, std::vector<uint32_t>{19660});
  EXPECT_EQ(dialog.text, 30);
}

TEST_F(VolumeDialogTest, TheTrackButtonsStoreAndRemoveTheSlidersVolumeWithTheDialogAsOwner) {
  hm::currentTrack = addTrack("C:\\A", "x.mp3");
  open(32767);
  dialog.setSliderPosition(35);
  EXPECT_TRUE(hm::volumeDialogCommand(dialog, IDC_VOLUME_STORE_FILE));
  EXPECT_EQ(readAll(temp.path() + "/volume.dat"), "C:\\A\\x.mp3,65\n");
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "C:\\A\\x.mp3 の音量制御は正常に設定されました。");
  EXPECT_EQ(ui.shown[0].owner, kDialog);

  EXPECT_TRUE(hm::volumeDialogCommand(dialog, IDC_VOLUME_REMOVE_FILE));
  EXPECT_EQ(readAll(temp.path() + "/volume.dat"), "");
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[1].text, "C:\\A\\x.mp3 の音量制御は削除されました。");
  EXPECT_EQ(ui.shown[1].owner, kDialog);
  EXPECT_TRUE(mixer.volumeSets.empty());
}

TEST_F(VolumeDialogTest, OtherIdsEscIncludedDoNothing) {
  open(32767);
  const FakeDialog before = dialog;
  for (int id : {2 /* IDCANCEL */, 1 /* IDOK */, IDC_VOLUME_PERCENT, IDC_VOLUME_SLIDER, 0}) {
    EXPECT_FALSE(hm::volumeDialogCommand(dialog, id)) << id;
  }
  EXPECT_EQ(dialog.position, before.position);
  EXPECT_TRUE(mixer.volumeSets.empty());
  EXPECT_TRUE(mixer.muteSets.empty());
  EXPECT_TRUE(ui.shown.empty());
}

}  // namespace
