// Fixed texts of the settings and folder dialogs. UTF-8 here; the Windows build stores them as
// CP932.
#pragma once

// Preferences dialog and colour picker.
namespace hm::texts::prefs {

inline constexpr char kSampleText[] = "画面サンプル";
inline constexpr char kPickerNotReady[] = "カラーピッカーが準備できませんでした。";
inline constexpr char kSkinDialogNotOpened[] = "スキン設定ウインドウが開けませんでした。";
inline constexpr char kTrayActionsNeedMenu[] =
    "タスクトレイのアイコンをクリックしたときのアクションは、必ずどちらかでメニューを呼び出せるようにする必要があります。";
inline constexpr char kFileNotWritten[] = "ファイルに書き込めませんでした。";
inline constexpr char kAutoStartExecutableMissing[] =
    "Harmonautの自動起動を設定できません。\nHarmonautの実行ファイル名が変更されていないか確認してください。";
// The Run value holds the executable's path in double quotes, at most 255 bytes with them.
inline constexpr char kAutoStartPathTooLong[] =
    "Harmonautの自動起動を設定できません。\nHarmonautのあるフォルダーのパスが長すぎます。";
inline constexpr char kAutoStartNotSet[] =
    "Harmonautの自動起動を設定できません。\nレジストリの書き換え権限があることを確認してください。";
inline constexpr char kAutoStartNotRemoved[] =
    "Harmonautの自動起動を解除できません。\nレジストリエディタなどを使って以下のキーを削除してください。\n"
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\Lumeharp";
inline constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr char kRunValueName[] = "Lumeharp";

}  // namespace hm::texts::prefs

// About box (115): its picture opens the web page the program was built with.
namespace hm::texts::about {

inline constexpr char kPageNotOpened[] = "Webページが開けませんでした。";

}  // namespace hm::texts::about

// --- folder manager (111) and folder-set files ---
namespace hm::texts::folders {

inline constexpr char kPromptAddFolder[] = "追加するフォルダを選んでください。";
inline constexpr char kFolderNotSelectable[] = "そのディレクトリは選択できません。";
// The opening's warning for lines of directories.txt or disabledir.txt that no entry can hold;
// one line follows for each of them: the file's name, the line's number and its beginning.
inline constexpr char kLinesNotListed[] =
    "次の行はフォルダの一覧に表示できません（255バイトを超える行、またはNUL文字を含む行）。\n"
    "OKを押すと、これらの行はファイルから削除されます。\n";
inline constexpr char kLineNotListed[] = "%s %d行目: ";
inline constexpr char kLineCut[] = "…";
inline constexpr char kMoreLinesNotListed[] = "ほか %d 行";
// "%s" is the entry's text.
inline constexpr char kDeleteQuestion[] = "%s を消去してもよろしいですか？";
inline constexpr char kFileNotOpened[] = "ファイルが開けませんでした。";
inline constexpr char kDirectoriesNotWritten[] = "ファイル directories.txt に書き込めません。";
inline constexpr char kDisabledNotWritten[] = "ファイル disabledir.txt に書き込めません。";

inline constexpr char kFilterName[] = "フォルダ設定ファイル(*.qrv)";
inline constexpr char kFilterPattern[] = "*.qrv";
inline constexpr char kOpenTitle[] = "フォルダ設定ファイルを開く";
inline constexpr char kSaveTitle[] = "フォルダ設定ファイルを保存";
inline constexpr char kExtension[] = ".qrv";
inline constexpr char kDefaultSetName[] = "Untitled.qrv";
inline constexpr char kSetPattern[] = "*.qrv";

}  // namespace hm::texts::folders
// --- end of folder manager ---
