// Fixed texts of the status panel and the skin. UTF-8 here; the Windows build stores them as CP932.
#pragma once

namespace hm::texts::display {

inline constexpr char kLoading[] = "ファイル読み込み中\nしばらくお待ちください";
inline constexpr char kCredits[] = "Harmonaut 6.0\nby the Harmonaut developers";
inline constexpr char kStatusFormat[] = "%s\n%s %s / %s";
inline constexpr char kTimeFormat[] = "%02u:%02u";

inline constexpr char kStatePlay[] = "Play";
inline constexpr char kStateIntroPlay[] = "IntroPlay";
inline constexpr char kStatePause[] = "Pause";

inline constexpr char kSkinFile[] = "skin.cfg";
// skin.cfg is rewritten whole through this file.
inline constexpr char kSkinTempFile[] = "skin.tmp";
inline constexpr char kSkinNotLoaded[] = "スキンイメージを読み込めませんでした。";
inline constexpr char kRegionNotCreated[] = "リージョン領域を作成できませんでした。";
inline constexpr char kRegionNotSet[] = "リージョン領域を設定できませんでした。";

// Skin settings dialog.
inline constexpr char kSkinNotSaved[] = "skin.cfgに保存できません。";
inline constexpr char kSkinPictureTitle[] = "ビットマップファイルを開く";
inline constexpr char kSkinPictureFilterName[] = "ビットマップファイル(*.bmp)";
inline constexpr char kSkinPictureFilterPattern[] = "*.bmp";
// A picture whose path does not fit skin.cfg's 255 bytes of CP932, not even by its short path.
inline constexpr char kSkinNameTooLong[] =
    "BMPファイルのパスが長すぎます。\nパスがShift_JISで255バイト以内になるファイルを選択してください。";

}  // namespace hm::texts::display
