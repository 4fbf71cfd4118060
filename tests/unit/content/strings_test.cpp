// The resource script's content block against the catalogue and the module files: each track's
// module, its author, and its title with the module's real size.
#include <gtest/gtest.h>

#include <string>

#include "tests/unit/content/resource_script.h"
#include "tools/compose/catalogue.h"

namespace content_test {
namespace {

using compose::kTracks;

// The size in the title is the module's size in kilobytes rounded to the nearest whole one.
long RoundedKilobytes(size_t bytes) { return static_cast<long>((bytes + 512) / 1024); }

TEST(TrackStrings, MusicResourcesNameTheCatalogueFiles) {
  ContentBlock block = ReadContentBlock();
  for (int i = 0; i < compose::kTrackCount; ++i) {
    int id = compose::kMusicResourceId + i;
    EXPECT_EQ("MUSIC", block.types[id]) << id;
    EXPECT_EQ(std::string("music/") + kTracks[i].file, block.files[id]) << id;
  }
}

TEST(TrackStrings, AuthorsAndSizedTitles) {
  ContentBlock block = ReadContentBlock();
  for (int i = 0; i < compose::kTrackCount; ++i) {
    EXPECT_EQ(kTracks[i].author, block.strings[compose::kAuthorStringId + i]) << i;
    std::string title = block.strings[compose::kTitleStringId + i];
    size_t open = title.rfind(" [");
    ASSERT_NE(std::string::npos, open) << title;
    ASSERT_TRUE(title.ends_with(" kb]")) << title;
    std::string number = title.substr(open + 2, title.size() - open - 6);
    ASSERT_FALSE(number.empty()) << title;
    ASSERT_EQ(std::string::npos, number.find_first_not_of("0123456789")) << title;
    EXPECT_EQ(kTracks[i].title, title.substr(0, open));
    size_t bytes = ReadResourceFile(std::string("music/") + kTracks[i].file).size();
    ASSERT_GT(bytes, 0u) << kTracks[i].file;
    EXPECT_EQ(RoundedKilobytes(bytes), std::stol(number)) << title << " for " << bytes << " bytes";
  }
}

}  // namespace
}  // namespace content_test
