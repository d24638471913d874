// Fixed texts of volume control. UTF-8 here; the Windows build stores them as CP932.
#pragma once

namespace hm::texts::vol {

inline constexpr char kVolumeNotChanged[] = "音量が変更できませんでした。";
inline constexpr char kTempNotAccessible[] = "テンポラリファイルにアクセスできません。";
inline constexpr char kTempNotReadable[] = "テンポラリファイルを読み込めません。";
inline constexpr char kVolumeFileNotOverwritten[] = "ボリュームファイルを上書きできませんでした。";
inline constexpr char kVolumeFileNotAppended[] = "ボリュームファイルに追加できませんでした。";
inline constexpr char kFileVolumeSet[] = "%s の音量制御は正常に設定されました。";
inline constexpr char kFileVolumeRemoved[] = "%s の音量制御は削除されました。";
// A track whose path the code page cannot write has no line volume.dat could hold.
inline constexpr char kNoAnsiPath[] =
    "この曲のファイル名にはボリュームファイルに書けない文字が含まれています。\n"
    "音量制御を設定できませんでした。";

inline constexpr char kVolumeFile[] = "volume.dat";
inline constexpr char kVolumeTempFile[] = "volume.tmp";

}  // namespace hm::texts::vol
