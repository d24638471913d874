#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

int main(int argc, char** argv) {
  // Started as a probe by the harness: tells the code page it runs under.
  if (argc == 2 && std::strcmp(argv[1], "--code-page") == 0) return int(GetACP());
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
