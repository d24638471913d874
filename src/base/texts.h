// The application frame's fixed texts. UTF-8 here; the Windows build stores them as CP932.
#pragma once

namespace hm::texts {

// Supplies the constant strings that the application shows or hands to Windows: names, message box
// captions and bodies, tray tips and, in a namespace of their own, menu items. The helpers of
// wide_win32.h decode such texts as CP932, so a new one may use only characters that CP932 has.
// Captions and bodies are separate constants for the caller to pair, and a text with "%s" must be
// filled in before it is shown.
inline constexpr char kProgramTitle[] = "Lumeharp 6";
inline constexpr char kMutexName[] = "Lumeharp";
inline constexpr char kWindowClass[] = "Lumeharp Class";

// A caption does not settle the icon: the catalogue code shows this one with an error icon and
// also with a warning icon, and kCaptionWarning with an error icon.
inline constexpr char kCaptionError[] = "エラー";
inline constexpr char kCaptionWarning[] = "警告";
inline constexpr char kCaptionConfirm[] = "確認";
// Speaks of confirming the exit, not a restart, which agrees with kRestartQuestion: that text asks
// whether to end the program.
inline constexpr char kCaptionRestart[] = "終了確認";
inline constexpr char kCaptionInformation[] = "情報";
inline constexpr char kCaptionUpdate[] = "アップデート";
inline constexpr char kCaptionBusy[] = "ビジー";
inline constexpr char kCaptionDelete[] = "消去確認";
inline constexpr char kCaptionSearch[] = "検索";

inline constexpr char kClassNotRegistered[] = "ウィンドウの登録に失敗しました。";
inline constexpr char kWindowNotCreated[] = "ウィンドウの作成に失敗しました。";
inline constexpr char kSettingsOutdatedCode1[] =
    "環境設定ファイルが古く、互換性がないので新しく作成します。\nCode = 1";
inline constexpr char kSettingsOutdatedCode2[] =
    "環境設定ファイルが古く、互換性がないので新しく作成します。\nCode = 2";
inline constexpr char kSettingsNotCreated[] = "環境設定ファイルが作成できませんでした。";
// The program folder could not be made current: every data file would be looked for in the folder
// the program was started from. "%s" is the program folder.
inline constexpr char kProgramFolderNotEntered[] =
    "Harmonautのあるフォルダーにアクセスできないため、起動できません。\n"
    "フォルダーの名前の変更や削除、アクセス権、パスの長さを確認してください。\n%s";
inline constexpr char kPlacementNotWritten[] = "winlocファイルが開けませんでした。";

inline constexpr char kNoPlayableFile[] = "再生できるファイルが１つも見つかりませんでした。";
inline constexpr char kTimerFailed[] = "タイマーの設定に失敗しました。";
inline constexpr char kSkinCfgNotCreated[] = "skin.cfgが作成できません。";
inline constexpr char kResetQuestion[] = "起動に失敗しました。\n設定を初期化しますが、よろしいですか？";
inline constexpr char kResetDone[] =
    "設定を初期化しました。\nお手数ですが、設定をやり直していただけますよう、お願いいたします。";

// Asked when a name the program completed (".txt", ".qrv") names a file that exists: the save
// dialog's own question saw the name without its ending. "%s" is the full path.
inline constexpr char kOverwriteQuestion[] = "%s は既に存在します。\n上書きしますか？";

inline constexpr char kRestartQuestion[] =
    "設定を有効にするためにはHarmonautを再起動する必要があります。\nHarmonautを終了しますか？";
inline constexpr char kHelpNotOpened[] = "ReadMe.htmが開けませんでした。";
// kHelpNotOpened spells this name out as well, so renaming the file means changing both.
inline constexpr char kHelpFile[] = "ReadMe.htm";

inline constexpr char kPreferencesNotOpened[] = "設定ウインドウが開けませんでした。";
inline constexpr char kAboutNotOpened[] = "バージョン情報ダイアログが初期化できませんでした。";
inline constexpr char kSearchNotOpened[] = "検索ウインドウが開けませんでした。";
inline constexpr char kIntroNotOpened[] = "イントロ再生設定ウインドウが開けませんでした。";
inline constexpr char kControllerNotOpened[] =
    "ミュージックコントローラウインドウが開けませんでした。";
inline constexpr char kVolumeDialogNotOpened[] = "音量設定ウインドウが開けませんでした。";

// A folder or file chosen in the shell's dialogs whose path CP932 cannot hold, not even by its
// short name: the program's files could not name it.
inline constexpr char kFolderOutsideCodePage[] =
    "選択したフォルダーのパスには、Shift_JISで表せない文字が含まれているため、使用できません。\n"
    "フォルダー名を変更するか、別のフォルダーを選択してください。";
inline constexpr char kFileOutsideCodePage[] =
    "選択したファイルのパスには、Shift_JISで表せない文字が含まれているため、使用できません。\n"
    "ファイル名を変更するか、別の場所を選択してください。";

// Tray tips, "%s" being the program title.
inline constexpr char kTipStarting[] = "%s:Starting";
inline constexpr char kTipLoading[] = "%s:Loading";
// Needs two strings where the two tips above need one: the title, then the text after the colon.
// With the title alone, kTipLoading becomes "Lumeharp 6:Loading".
inline constexpr char kTipPlaying[] = "%s:%s";

}  // namespace hm::texts

namespace hm::texts::menu {

// In a menu item "&" marks the letter that picks it and the tab starts the right-hand column. That
// column is display only: editing it changes no shortcut. The marked letters from here to kExit
// are all different, and a new item should keep them so.
inline constexpr char kNextTrack[] = "曲を変える(&C)\tミ田+Shift+F5";
inline constexpr char kPause[] = "一時停止(&P)\tミ田+Shift+Pause";
inline constexpr char kPrevious[] = "前の曲を再生(&J)\tミ田+Shift+↑";
inline constexpr char kFromStart[] = "初めから再生(&B)\tミ田+Shift+←";
inline constexpr char kController[] = "ミュージックコントローラ(&M)\tミ田+Shift+↓";
inline constexpr char kSearch[] = "検索して再生(&F)...\tミ田+Shift+F";
inline constexpr char kIntroPlay[] = "イントロ再生(&I)...";
inline constexpr char kSavePlaylist[] = "再生リストを保存(&L)...";
inline constexpr char kVolume[] = "音量(&V)";
inline constexpr char kShowWindow[] = "ウインドウ表示(&S)\tミ田+Shift+W";
inline constexpr char kSavePlacement[] = "ウインドウ位置を保存(&W)";
inline constexpr char kRestorePlacement[] = "ウインドウ位置を再現(&T)";
inline constexpr char kLockPosition[] = "ウインドウ位置を固定(&K)";
inline constexpr char kPreferences[] = "環境設定(&R)...";
inline constexpr char kFolders[] = "検索するパス";
inline constexpr char kExtensions[] = "検索する拡張子";
inline constexpr char kHelp[] = "ヘルプ(&H)";
inline constexpr char kAbout[] = "バージョン情報(&A)...";
inline constexpr char kExit[] = "終了(&X)";

inline constexpr char kVolumeDialog[] = "音量調整(&A)...\tミ田+Shift+V";
// The marked keys are the first digits 1, 7, 5, 2 and 0, all distinct. The "%" is literal:
// appendMenu does no formatting, but a printf-style call would need it doubled.
inline constexpr char kVolume100[] = "&100%";
inline constexpr char kVolume75[] = "&75%";
inline constexpr char kVolume50[] = "&50%";
inline constexpr char kVolume25[] = "&25%";
inline constexpr char kVolume0[] = "&0%";
inline constexpr char kMute[] = "ミュート(&M)";

inline constexpr char kNowLoading[] = "Now Loading";
inline constexpr char kPleaseWait[] = "Please Wait...";

}  // namespace hm::texts::menu
