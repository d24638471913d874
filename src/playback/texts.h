// Fixed texts of playback. UTF-8 here; the Windows build stores them as CP932.
#pragma once

namespace hm::texts::play {

inline constexpr char kMciErrorQuestion[] =
    "ＭＣＩデバイスよりエラーが返されました：%s\n\n次の曲を再生しますか？";
inline constexpr char kBusyReset[] =
    "Harmonautは正しく曲を再生することができません。\n"
    "再生できる曲を一定時間内に見つけることができませんでした。\nリセットします。";
inline constexpr char kPlaylistNotCreated[] = "ファイルを作成できません。";
inline constexpr char kPlaylistDefaultName[] = "\\無題プレイリスト.txt";
inline constexpr char kPlaylistFilterName[] = "テキストファイル(*.txt)";
inline constexpr char kPlaylistFilterPattern[] = "*.txt";
inline constexpr char kPlaylistDialogTitle[] = "ファイルを保存";
inline constexpr char kDefaultPicture[] = "default.bmp";
// The save dialog asks before it overwrites the name it was given, not the one completed with
// ".txt" after it closed.

// Search and play.
inline constexpr char kNothingFound[] = "何も見つかりませんでした。";
inline constexpr char kNoSuchFileName[] = "適切なファイル名が入力されていません。";

// Intro play.
inline constexpr char kIntroNotANumber[] = "正しい数値を入力してください。";

}  // namespace hm::texts::play
