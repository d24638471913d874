// File helpers of the programs that run under Wine: tests, end-to-end tests and benchmarks.
#pragma once

#include <string>

namespace winfiles {

// The whole file; `exists` tells whether it could be opened.
std::string readFile(const std::string& path, bool* exists = nullptr);
void writeFile(const std::string& path, const std::string& bytes);
bool fileExists(const std::string& path);
// A new folder in the temporary folder, named after `prefix`.
std::string makeTempFolder(const std::string& prefix);
// The folder with everything in it, read-only files included.
void removeTree(const std::string& path);

// Entries named in Unicode, for names that the ANSI code page cannot show.
std::wstring widen(const std::string& ansi);
bool writeFileWide(const std::string& folder, const std::wstring& name, const std::string& bytes);
bool makeFolderWide(const std::string& folder, const std::wstring& name);
// The entry's 8.3 name in ANSI, as a listing reports it; empty when it has none.
std::string shortNameOf(const std::string& folder, const std::wstring& name);

// The bytes of a silent 8 kHz, 8-bit mono PCM wav of `seconds`: long tracks for MCI to play.
std::string silentWav(unsigned seconds);

}  // namespace winfiles
