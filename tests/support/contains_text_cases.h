// Cases of the search's name match, as CP932 bytes, shared by the native tests (with the
// stand-in comparison) and the Wine tests (with the system's own).
#pragma once

namespace testsupport {

struct ContainsTextCase {
  const char* text;
  const char* pattern;
  bool found;
};

inline constexpr ContainsTextCase kContainsTextCases[] = {
    // The full-width ＭＰ３ is six bytes and meets only six-byte stretches of the name.
    {"song.mp3", "\x82\x6c\x82\x6f\x82\x52", false},
    {"song.mp3", "MP3", true},
    {"Love Song.mp3", "love", true},
    {"GLOVES.wav", "love", true},
    {"GLOVES.wav", "gloves.WAV", true},    // the whole name
    {"GLOVES.wav", "gloves.wav1", false},  // longer than the name
    {"GLOVES.wav", "", true},
    {"", "", true},
    {"", "a", false},
    // ア is 83 41: "a" matches its second byte.
    {"\x83\x41.mp3", "a", true},
    {"song.mp3", "sonq", false},
};

}  // namespace testsupport
