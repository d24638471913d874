// The catalogue's fixed texts. UTF-8 here; the Windows build stores them as CP932.
#pragma once

namespace hm::texts::catalogue {

// Shown in place of an empty line of directories.txt; never scanned.
inline constexpr char kEmptyLinePlaceholder[] = "（空行です）";

inline constexpr char kAddFolderItem[] = "フォルダを追加...";
inline constexpr char kManageFoldersItem[] = "フォルダの管理...";

inline constexpr char kPromptFirstFolder[] = "音楽ファイルを検索するディレクトリを選択してください：";
inline constexpr char kPromptAddFolder[] = "追加するディレクトリを選択してください：";

inline constexpr char kNoFolderChosen[] =
    "検索するフォルダが選択されなかったので、このアプリケーションは使用できません。";
inline constexpr char kFolderNotSelectable[] = "そのディレクトリは選択できません。";
inline constexpr char kDirectoriesNotCreated[] = "directories.txtファイルが作成できませんでした。";
inline constexpr char kFilterNotPrepared[] = "ファイルフィルタが準備できませんでした。";

inline constexpr char kDirectoriesNotFound[] = "directoriesファイルが見つかりませんでした。";
inline constexpr char kTempNotCreated[] = "ファイルが作成できませんでした。";
inline constexpr char kTargetNotOpened[] = "ファイルが開けませんでした。";
inline constexpr char kTempNotFound[] = "ファイルが見つかりませんでした。";
inline constexpr char kFolderListNotRead[] = "ディレクトリファイルが読み込めませんでした。";

inline constexpr char kLastPathWarning[] =
    "最後のパスを削除するとアプリケーションが起動できなくなります。\n"
    "他のディレクトリを追加してから削除してください。";
inline constexpr char kRemoveQuestion[] = "このパスを削除してもよろしいですか？";
inline constexpr char kRemoveNotOpened[] = "directoriesファイルが開けませんでした。\nID = 1";
inline constexpr char kRemoveTempNotCreated[] = "dirdatファイルが作成できませんでした。\nID = 1";
inline constexpr char kRemoveNotRewritten[] = "directoriesファイルが書き換えられませんでした。\nID = 2";
inline constexpr char kRemoveTempNotOpened[] = "dirdatファイルが開けませんでした。\nID = 2";

inline constexpr char kDropNotOpened[] = "directoriesファイルが開けませんでした。";
// The dropped folders could not all be written: the folder manager's words for the same file.
inline constexpr char kDropNotWritten[] = "ファイル directories.txt に書き込めません。";
// The %s marks the place of the folder's name, so a reworded text has to keep it.
inline constexpr char kDropQuestion[] = "「%s」をパスに追加してもよろしいですか？";
inline constexpr char kDropFoldersOnly[] = "ここにはフォルダ以外はドロップできません。";

inline constexpr char kTypesNotOpened[] = "types.datが開けませんでした。";

// Shown when the scan gets no listing for a folder. This ends the whole scan: scanFolder returns
// false and rebuildCatalogue stops before the remaining rows.
inline constexpr char kListingFailed[] = "ファイルリストの作成に失敗しました。";
// Shown for an entry that is there but whose attributes cannot be read, which also ends the scan;
// one gone since it was listed is skipped silently.
inline constexpr char kAttributesFailed[] = "ファイル情報の取得に失敗しました。";
// warnTableFull fills %d with kTrackTableRows, 2048, while rows stop at kMaxTracks, 2047: the text
// says that 2048 or more cannot be handled, so the two agree. The formatted bytes must fit its
// 256-byte buffer.
inline constexpr char kTableFull[] = "Harmonautでは%d曲以上の音楽ファイルを取り扱うことができません。";

}  // namespace hm::texts::catalogue
