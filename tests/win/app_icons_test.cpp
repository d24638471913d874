// The icons and the manifest in the program's resources: every icon size Windows asks for at the
// display scales, each an image of its own and loaded at the size asked for, and the manifest's
// DPI awareness.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "resources/ids.h"

namespace {

#pragma pack(push, 2)
struct GroupEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
struct GroupHeader {
  WORD reserved, type, count;
};
#pragma pack(pop)

// The sizes of the images of icon group `id`, 256 for an entry of width 0; all 32-bit.
std::vector<int> iconSizes(int id) {
  std::vector<int> sizes;
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
  if (!found) return sizes;
  const auto* header = static_cast<const GroupHeader*>(LockResource(LoadResource(nullptr, found)));
  if (!header) return sizes;
  const auto* entries = reinterpret_cast<const GroupEntry*>(header + 1);
  for (WORD i = 0; i < header->count; ++i) {
    EXPECT_EQ(entries[i].width, entries[i].height);
    EXPECT_EQ(entries[i].bitCount, 32);
    sizes.push_back(entries[i].width ? entries[i].width : 256);
  }
  return sizes;
}

int loadedWidth(int id, int size) {
  HICON icon = static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0));
  if (!icon) return 0;
  ICONINFO info = {};
  int width = 0;
  if (GetIconInfo(icon, &info)) {
    BITMAP b = {};
    if (info.hbmColor && GetObjectW(info.hbmColor, sizeof b, &b)) width = b.bmWidth;
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
  }
  DestroyIcon(icon);
  return width;
}

TEST(Icons, EachHasAnImageForEverySizeOfTheDisplayScales) {
  const std::vector<int> app = {16, 20, 24, 32, 40, 48, 64, 256};
  const std::vector<int> tray = {16, 20, 24, 32};
  struct Case {
    int id;
    const std::vector<int>& sizes;
  } cases[] = {{IDI_APP, app}, {IDI_TRAY_PLAYING, tray}, {IDI_TRAY_STARTING, tray}};
  for (const Case& c : cases) {
    EXPECT_EQ(iconSizes(c.id), c.sizes) << c.id;
    for (int size : c.sizes) EXPECT_EQ(loadedWidth(c.id, size), size) << c.id << " at " << size;
  }
}

}  // namespace

namespace {

// The program's manifest (resource 1 of type 24, the same script builds this test) declares
// per-monitor awareness, v2 first and the older forms as fall-backs, in one application element.
TEST(DisplayAwareness, TheManifestAsksForPerMonitorV2WithFallBacks) {
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  ASSERT_NE(found, nullptr);
  const char* bytes = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
  ASSERT_NE(bytes, nullptr);
  const std::string manifest(bytes, SizeofResource(nullptr, found));
  EXPECT_NE(manifest.find("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/"
                          "WindowsSettings\">PerMonitorV2, PerMonitor</dpiAwareness>"),
            std::string::npos);
  EXPECT_NE(manifest.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/"
                          "WindowsSettings\">true/pm</dpiAware>"),
            std::string::npos);
  const std::string application = "<application xmlns=\"urn:schemas-microsoft-com:asm.v3\">";
  const std::size_t first = manifest.find(application);
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(manifest.find(application, first + 1), std::string::npos);
}

}  // namespace
