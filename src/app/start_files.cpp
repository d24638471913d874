#include "app/start_files.h"

#include "base/file_util.h"
#include "base/settings.h"
#include "catalogue/folder_list.h"
#include "display/texts.h"
#include "volume/texts.h"

namespace hm {

void tidyProgramFolder() {
  // The folder lists' temporary files belong to a change that is already whole once its mark is
  // there; they may go only after it is finished. winloc.tmp goes with readPlacement.
  const bool listsFinished = finishFolderListsChange();
  const char* leftovers[] = {kPreferenceTemp,          texts::display::kSkinTempFile,
                             texts::vol::kVolumeTempFile, kNormaliseTemp,
                             kRemoveTemp};
  for (const char* name : leftovers) removeFileIfPresent(name);
  if (listsFinished) {
    removeFileIfPresent(kDirectoriesTemp);
    removeFileIfPresent(kDisabledDirectoriesTemp);
  }
}

}  // namespace hm
