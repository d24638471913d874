// The settings and folder dialogs' fixed texts. UTF-8 here; the Windows build stores them as CP932.
#pragma once

// --- folder manager (111) and folder-set files ---
namespace hm::texts::folders {

inline constexpr char kPromptAddFolder[] = "追加するフォルダを選んでください。";
inline constexpr char kFolderNotSelectable[] = "そのディレクトリは選択できません。";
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
