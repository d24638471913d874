#include "base/file_util.h"

#include <cstdio>
#include <vector>

namespace hm {

WholeWrite writeWholeFile(const char* target, const char* tempName, const void* data,
                          std::size_t size) {
  std::FILE* f = openFile(tempName, "wb");
  if (!f) return WholeWrite::NotCreated;
  bool ok = std::fwrite(data, 1, size, f) == size;
  ok = (std::fflush(f) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  if (ok) ok = replaceFile(tempName, target);
  if (!ok) removeFile(tempName);
  return ok ? WholeWrite::Written : WholeWrite::NotWritten;
}

bool writeFileAtomically(const char* target, const char* tempName, const void* data,
                         std::size_t size) {
  return writeWholeFile(target, tempName, data, size) == WholeWrite::Written;
}

std::vector<ReplacementStep> stepsOfReplacement(std::size_t files) {
  using Kind = ReplacementStep::Kind;
  std::vector<ReplacementStep> steps{{Kind::kDropMark, 0}};
  for (std::size_t i = 0; i < files; ++i) steps.push_back({Kind::kWriteTemp, i});
  steps.push_back({Kind::kMark, 0});
  for (std::size_t i = 0; i < files; ++i) steps.push_back({Kind::kRename, i});
  steps.push_back({Kind::kDropMark, 0});
  return steps;
}

CheckedWrite writeAndReadBack(const char* name, const std::string& bytes) {
  std::FILE* f = openFile(name, "wb");
  if (!f) return CheckedWrite::NotWritten;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = (std::fflush(f) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) return CheckedWrite::NotWritten;
  std::string back;
  if (!readFileBytes(name, back, bytes.size() + 1) || back != bytes)
    return CheckedWrite::NotReadBack;
  return CheckedWrite::Written;
}

namespace {

bool writeChecked(const char* name, const std::string& bytes) {
  return writeAndReadBack(name, bytes) == CheckedWrite::Written;
}

}  // namespace

bool runReplacementStep(const char* mark, const std::vector<ReplacedFile>& files,
                        const ReplacementStep& step) {
  using Kind = ReplacementStep::Kind;
  switch (step.kind) {
    case Kind::kDropMark: return removeFileIfPresent(mark);
    case Kind::kWriteTemp:
      return writeChecked(files[step.file].temp.c_str(), files[step.file].bytes);
    case Kind::kMark: return writeChecked(mark, std::string());
    case Kind::kRename:
      return replaceFile(files[step.file].temp.c_str(), files[step.file].target.c_str());
  }
  return false;
}

int replaceFilesTogether(const char* mark, const std::vector<ReplacedFile>& files) {
  using Kind = ReplacementStep::Kind;
  auto dropTemps = [&] {
    for (const ReplacedFile& file : files) removeFileIfPresent(file.temp.c_str());
  };
  const std::vector<ReplacementStep> steps = stepsOfReplacement(files.size());
  for (std::size_t n = 0; n < steps.size(); ++n) {
    const ReplacementStep& step = steps[n];
    if (runReplacementStep(mark, files, step)) continue;
    switch (step.kind) {
      case Kind::kDropMark:
        // The last step: every file has changed; the mark left behind names no temporary
        // file, and the next start removes it.
        if (n + 1 == steps.size()) return -1;
        // A mark that cannot be removed would make a start rename this change's files before
        // they are complete.
        return 0;
      case Kind::kWriteTemp: dropTemps(); return int(step.file);
      case Kind::kMark: removeFileIfPresent(mark); dropTemps(); return 0;
      case Kind::kRename:
        if (step.file == 0) {
          // Nothing is renamed yet: the mark goes first, so that a kill between the two never
          // leaves a mark over a partial set of temporary files.
          if (removeFileIfPresent(mark)) dropTemps();
          return 0;
        }
        return int(step.file);
    }
  }
  return -1;
}

bool finishFilesReplacement(const char* mark, const std::vector<ReplacedFile>& files) {
  // Existence by attributes: a mark that cannot be read still marks a whole change, and a
  // temporary file that cannot be read must not be passed over as if it were renamed already.
  if (!pathExists(mark) || isFolder(mark)) return true;
  for (const ReplacedFile& file : files) {
    const char* temp = file.temp.c_str();
    if (pathExists(temp) && !isFolder(temp) && !replaceFile(temp, file.target.c_str()))
      return false;
  }
  return removeFileIfPresent(mark);
}

bool removeFileIfPresent(const char* name) {
  if (isFolder(name)) return false;
  removeFile(name);
  return !pathExists(name);
}

bool readFileBytes(const char* name, std::string& bytes, std::size_t limit) {
  std::FILE* f = openFile(name, "rb");
  if (!f) return false;
  bytes.clear();
  char buffer[4096];
  while (bytes.size() < limit) {
    std::size_t want = limit - bytes.size();
    if (want > sizeof buffer) want = sizeof buffer;
    std::size_t got = std::fread(buffer, 1, want, f);
    if (got == 0) break;
    bytes.append(buffer, got);
  }
  std::fclose(f);
  return true;
}

bool fileExists(const char* path) {
  std::FILE* f = openFile(path, "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

}  // namespace hm
