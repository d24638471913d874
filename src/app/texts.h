// The application frame's fixed texts. UTF-8 here; the Windows build stores them as CP932.
#pragma once

namespace hm::texts {

// With this title in front, a playing tip starts with 11 bytes ("Lumeharp 6" and the colon); as
// tips are cut to 63 bytes, 52 remain for the second text.
inline constexpr char kProgramTitle[] = "Lumeharp 6";
inline constexpr char kMutexName[] = "Lumeharp";
// registerMainWindowClass widens this text and registers the class under it, so a window of that
// class must be created with the same name.
inline constexpr char kWindowClass[] = "Lumeharp Class";

// Captions are kept apart from the message texts because one caption serves several messages, as
// kCaptionError does for each dialog that fails to open.
inline constexpr char kCaptionError[] = "エラー";
inline constexpr char kCaptionWarning[] = "警告";
inline constexpr char kCaptionConfirm[] = "確認";
inline constexpr char kCaptionRestart[] = "終了確認";
inline constexpr char kCaptionInformation[] = "情報";
inline constexpr char kCaptionUpdate[] = "アップデート";
inline constexpr char kCaptionBusy[] = "ビジー";
inline constexpr char kCaptionDelete[] = "消去確認";
inline constexpr char kCaptionSearch[] = "検索";

inline constexpr char kClassNotRegistered[] = "ウィンドウの登録に失敗しました。";
inline constexpr char kWindowNotCreated[] = "ウィンドウの作成に失敗しました。";
// This text and the next differ only in the number on their last line, which tells the two reports
// apart.
inline constexpr char kSettingsOutdatedCode1[] =
    "環境設定ファイルが古く、互換性がないので新しく作成します。\nCode = 1";
inline constexpr char kSettingsOutdatedCode2[] =
    "環境設定ファイルが古く、互換性がないので新しく作成します。\nCode = 2";
inline constexpr char kSettingsNotCreated[] = "環境設定ファイルが作成できませんでした。";
inline constexpr char kPlacementNotWritten[] = "winlocファイルが開けませんでした。";

inline constexpr char kNoPlayableFile[] = "再生できるファイルが１つも見つかりませんでした。";
inline constexpr char kTimerFailed[] = "タイマーの設定に失敗しました。";
inline constexpr char kSkinCfgNotCreated[] = "skin.cfgが作成できません。";
inline constexpr char kResetQuestion[] = "起動に失敗しました。\n設定を初期化しますが、よろしいですか？";
inline constexpr char kResetDone[] =
    "設定を初期化しました。\nお手数ですが、設定をやり直していただけますよう、お願いいたします。";

inline constexpr char kRestartQuestion[] =
    "設定を有効にするためにはHarmonautを再起動する必要があります。\nHarmonautを終了しますか？";
inline constexpr char kHelpNotOpened[] = "ReadMe.htmが開けませんでした。";
inline constexpr char kHelpFile[] = "ReadMe.htm";

// The texts from here to kVolumeDialogNotOpened go into the kDialogs table and are shown when
// DialogBoxParamW returns -1.
inline constexpr char kPreferencesNotOpened[] = "設定ウインドウが開けませんでした。";
inline constexpr char kAboutNotOpened[] = "バージョン情報ダイアログが初期化できませんでした。";
inline constexpr char kSearchNotOpened[] = "検索ウインドウが開けませんでした。";
inline constexpr char kIntroNotOpened[] = "イントロ再生設定ウインドウが開けませんでした。";
inline constexpr char kControllerNotOpened[] =
    "ミュージックコントローラウインドウが開けませんでした。";
inline constexpr char kVolumeDialogNotOpened[] = "音量設定ウインドウが開けませんでした。";

// Tray tips, "%s" being the program title.
inline constexpr char kTipStarting[] = "%s:Starting";
inline constexpr char kTipLoading[] = "%s:Loading";
// Takes two strings where the tips above take one, so a caller must pass both, the title first.
inline constexpr char kTipPlaying[] = "%s:%s";

}  // namespace hm::texts
