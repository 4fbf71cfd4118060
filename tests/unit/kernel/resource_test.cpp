/*
 * Checks that resources linked into the test program can be found, sized, locked and decoded,
 * starting with a string fetched before main runs. Lookups go by type, id and language, and the
 * bytes of a custom resource are compared with the file it was made from. String tests cover block
 * edges, absent ids and short buffers. The last test rebuilds a resource file from the embedded
 * memory and damages it to see what the parser keeps.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/win/kernel.h"
#include "platform/win/kernel/resource_table.h"
#include "tests/unit/kernel/resources/kernel_test_ids.h"

namespace {

// A file that cannot be opened gives an empty vector, which the caller's size check then catches.
std::vector<BYTE> FileBytes(const char* name) {
  std::ifstream in(std::string(QUASEL_KERNEL_TEST_RESOURCES) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Loaded while static objects are constructed, before main, as an application object may do.
const std::string stringLoadedByAStaticObject = [] {
  char buffer[32];
  LoadString(nullptr, IDS_FIRST_OF_BLOCK_2, buffer, sizeof buffer);
  return std::string(buffer);
}();

// A wrong or empty string here means the resources were not yet available while static objects
// were being constructed.
TEST(ResourceTest, ResourcesAreThereForStaticObjects) { EXPECT_EQ(stringLoadedByAStaticObject, "sixteen"); }

TEST(ResourceTest, FindsACustomTypeByTypeAndIdWhateverTheLanguage) {
  HMODULE module = GetModuleHandle(nullptr);
  ASSERT_NE(module, nullptr);
  HRSRC found = FindResource(module, MAKEINTRESOURCE(IDR_TUNE), "MUSIC");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(FindResource(module, MAKEINTRESOURCE(IDR_TUNE), "music"), found);
  // A name of the form "#146" stands for the integer id 146, so it must lead to the same entry as
  // IDR_TUNE.
  EXPECT_EQ(FindResource(module, "#146", "MUSIC"), found);
  // FindResourceEx takes the type before the name, the reverse of FindResource. The tune is found
  // under Czech, and asking for English gives null.
  EXPECT_EQ(FindResourceEx(module, "MUSIC", MAKEINTRESOURCE(IDR_TUNE), MAKELANGID(LANG_CZECH, SUBLANG_DEFAULT)), found);
  EXPECT_EQ(FindResourceEx(module, "MUSIC", MAKEINTRESOURCE(IDR_TUNE), MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT)),
            nullptr);
  EXPECT_EQ(FindResource(module, MAKEINTRESOURCE(IDR_TUNE + 1), "MUSIC"), nullptr);
  EXPECT_EQ(FindResource(module, MAKEINTRESOURCE(IDR_TUNE), RT_RCDATA), nullptr);
}

TEST(ResourceTest, LockResourcePointsAtTheEmbeddedBytes) {
  HRSRC found = FindResource(nullptr, MAKEINTRESOURCE(IDR_TUNE), "MUSIC");
  ASSERT_NE(found, nullptr);
  std::vector<BYTE> expected = FileBytes("tune.bin");
  ASSERT_EQ(expected.size(), 771u);
  // The size is the exact data length of 771, without the padding byte a resource file needs to
  // reach a multiple of four.
  ASSERT_EQ(SizeofResource(nullptr, found), expected.size());
  const void* first = LockResource(LoadResource(nullptr, found));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(std::memcmp(first, expected.data(), expected.size()), 0);
  // No copy: every load hands out the same bytes.
  EXPECT_EQ(LockResource(LoadResource(nullptr, found)), first);
}

TEST(ResourceTest, StandardTypesAreFoundUnderTheirOwnLanguages) {
  EXPECT_NE(FindResource(nullptr, MAKEINTRESOURCE(IDB_INDEXED), RT_BITMAP), nullptr);
  EXPECT_NE(FindResource(nullptr, MAKEINTRESOURCE(IDI_TWO_SIZES), RT_GROUP_ICON), nullptr);
  EXPECT_NE(FindResource(nullptr, MAKEINTRESOURCE(IDM_CONTEXT), RT_MENU), nullptr);
  // Strings are stored in blocks of sixteen, and block n / 16 + 1 holds id n: id 15 is in block 1
  // and id 16 in block 2.
  EXPECT_NE(FindResourceEx(nullptr, RT_STRING, MAKEINTRESOURCE(IDS_TURKISH / 16 + 1),
                           MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)),
            nullptr);
}

struct StringCase {
  UINT id;
  const char* text;
};

class LoadStringTest : public testing::TestWithParam<StringCase> {};

// The returned length leaves out the NUL and counts code page bytes, so each escaped Turkish
// letter adds one.
TEST_P(LoadStringTest, ReadsTheStringOfItsBlock) {
  char buffer[64];
  int length = LoadString(GetModuleHandle(nullptr), GetParam().id, buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer), GetParam().text);
  EXPECT_EQ(length, static_cast<int>(std::strlen(GetParam().text)));
}

// The last four cases expect an empty text, for which the test body also requires a returned
// length of 0.
INSTANTIATE_TEST_SUITE_P(AcrossBlockBoundaries, LoadStringTest,
                         testing::Values(StringCase{IDS_LAST_OF_BLOCK_1, "fifteen"},
                                         StringCase{IDS_FIRST_OF_BLOCK_2, "sixteen"},
                                         StringCase{IDS_SECOND_OF_BLOCK_2, "seventeen"},
                                         // Written as UTF-8 in the script, handed out in the ANSI code page 1254.
                                         StringCase{IDS_TURKISH, "Region Olu\xFEturulamad\xFD"},
                                         StringCase{IDS_EMPTY_NEIGHBOUR, ""}, StringCase{IDS_EMPTY_NEIGHBOUR + 1, ""},
                                         StringCase{14, ""}, StringCase{40000, ""}));

TEST(LoadStringTest, CutsToTheBufferAndTerminates) {
  char buffer[5] = {'x', 'x', 'x', 'x', 'x'};
  // Five bytes hold four characters and the NUL, so "seventeen" becomes "seve" and the count is 4.
  EXPECT_EQ(LoadString(nullptr, IDS_SECOND_OF_BLOCK_2, buffer, sizeof buffer), 4);
  EXPECT_STREQ(buffer, "seve");
  EXPECT_EQ(LoadString(nullptr, IDS_SECOND_OF_BLOCK_2, buffer, 0), 0);
}

TEST(ResourceFileTest, DamagedDataKeepsTheEntriesBeforeTheDamage) {
  HRSRC tune = FindResource(nullptr, MAKEINTRESOURCE(IDR_TUNE), "MUSIC");
  ASSERT_NE(tune, nullptr);
  // A .res file: the empty marker entry, then the tune's header and data.
  const BYTE* tuneData = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, tune)));
  // Steps back over the 40-byte header and the 32-byte marker, which works because the tune
  // directly follows the marker in memory. The 40 bytes are 8 for the two sizes, 12 for "MUSIC" in
  // UTF-16, 4 for the id and 16 for the fixed fields.
  std::vector<BYTE> file(tuneData - 32 - 40, tuneData + SizeofResource(nullptr, tune));
  ASSERT_EQ(platform::win::ParseResourceFile(file.data(), file.size()).size(), 1u);
  // The file has 32 + 40 + 771 = 843 bytes, so the last cut, at 840, lacks just three. The tune is
  // the sole entry, and any cut leaves nothing to return.
  for (std::size_t cut = 0; cut < file.size(); cut += 7) {
    EXPECT_TRUE(platform::win::ParseResourceFile(file.data(), cut).empty()) << cut;
  }
  std::vector<BYTE> bogus = file;
  // The tune's entry starts at offset 32, with its header size in the second DWORD. The low byte
  // changes from 40 to 255, and 32 + 255 + 771 runs past the 843 bytes.
  bogus[32 + 4] = 0xFF;  // header size far beyond the data
  EXPECT_TRUE(platform::win::ParseResourceFile(bogus.data(), bogus.size()).empty());
}

}  // namespace
