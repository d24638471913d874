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

inline constexpr char kVolumeFile[] = "volume.dat";
inline constexpr char kVolumeTempFile[] = "volume.tmp";

}  // namespace hm::texts::vol
