// homepage OUT: writes the music disk's offline home page: the fourteen tracks with their authors,
// lengths and sizes, the crew, the licence of the music and the art, and the program's version, all
// read from the program's resources.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <libopenmpt/libopenmpt.hpp>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/player_dialog.h"
#include "app/resources/resource.h"
#include "platform/win/kernel.h"

namespace {

// The content's licence, as the AppStream file in app/resources/desktop states it.
constexpr const char* kLicence = "CC-BY-SA-4.0";
constexpr const char* kLicenceName = "Creative Commons Attribution-ShareAlike 4.0 International";
constexpr const char* kLicenceUrl = "https://creativecommons.org/licenses/by-sa/4.0/";

// Takes raw text and must be applied once, since a second pass would turn &amp; into &amp;amp;.
// Going byte by byte suits UTF-8, where these four characters do not occur inside a longer
// sequence.
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string String(UINT id) {
  char text[256];
  int length = ::LoadString(::GetModuleHandle(nullptr), id, text, sizeof text);
  // LoadString returns 0 for a missing string and also for an empty one, so both end here.
  if (length <= 0) throw std::runtime_error("string " + std::to_string(id) + " is missing");
  // The page declares UTF-8, so the ANSI text is converted before it is used.
  return AnsiToUtf8(std::string_view(text, static_cast<std::size_t>(length)));
}

// The title without the size the player shows after it, " [N kb]".
std::string BareTitle(std::string title) {
  // Searches from the end, so a title that has " [" of its own loses just the last bracket; a
  // title without one is returned whole.
  std::size_t bracket = title.rfind(" [");
  return bracket == std::string::npos ? title : title.substr(0, bracket);
}

struct Resource {
  const unsigned char* data;
  std::size_t size;
};

// The pointer leads into the loaded program's own image, so it is not freed and stays valid while
// the program runs.
Resource Find(LPCSTR type, UINT id) {
  HRSRC found = ::FindResource(nullptr, MAKEINTRESOURCE(id), type);
  if (found == nullptr) throw std::runtime_error("resource " + std::to_string(id) + " is missing");
  return {static_cast<const unsigned char*>(::LockResource(::LoadResource(nullptr, found))),
          ::SizeofResource(nullptr, found)};
}

// A value of the version block's string table: the key in UTF-16, then, aligned to four bytes, the value.
std::string VersionString(const Resource& block, std::u16string_view key) {
  // The key is searched as raw bytes, low byte first. "ProductName" gives 22 bytes plus 2 for the
  // terminator.
  std::vector<unsigned char> needle;
  for (char16_t c : key)
    needle.insert(needle.end(), {static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 8)});
  // The terminator keeps a key from matching the start of a longer one.
  needle.insert(needle.end(), {0, 0});
  const unsigned char* end = block.data + block.size;
  const unsigned char* at = std::search(block.data, end, needle.begin(), needle.end());
  if (at == end) throw std::runtime_error("the version block has no value");
  std::size_t offset = static_cast<std::size_t>(at - block.data) + needle.size();
  // Rounds up to a multiple of four counted from the start of the block: a key that ends at 314
  // has its value at 316, one that ends at 316 has it right there.
  offset = (offset + 3) & ~std::size_t{3};
  std::string value;
  // Reads whole two-byte units and stops at the terminator or at the end of the block, whichever
  // comes first.
  for (; offset + 1 < block.size; offset += 2) {
    char16_t c = static_cast<char16_t>(block.data[offset] | block.data[offset + 1] << 8);
    if (c == 0) break;
    // The result is plain ASCII; a unit of 0x80 or above becomes a question mark.
    value += static_cast<char>(c < 0x80 ? c : '?');
  }
  return value;
}

// The product version of the block's fixed part, "major.minor.patch.build".
std::string ProductVersion(const Resource& block) {
  // The signature 0xFEEF04BD of the fixed part as it lies in memory, low byte first. The offsets
  // below count from it.
  const unsigned char signature[] = {0xBD, 0x04, 0xEF, 0xFE};
  const unsigned char* end = block.data + block.size;
  const unsigned char* fixed = std::search(block.data, end, std::begin(signature), std::end(signature));
  // Covers two cases at once: without a match the distance is 0, and a block cut short has fewer
  // than the 24 bytes that the read at offset 20 needs.
  if (end - fixed < 24) throw std::runtime_error("the version block has no fixed part");
  auto word = [&](int at) {
    std::uint32_t v;
    std::memcpy(&v, fixed + at, 4);
    return v;
  };
  std::uint32_t high = word(16);
  std::uint32_t low = word(20);
  return std::to_string(high >> 16) + "." + std::to_string(high & 0xFFFF) + "." + std::to_string(low >> 16) + "." +
         std::to_string(low & 0xFFFF);
}

std::string Length(const Resource& module) {
  openmpt::module decoded(module.data, module.size);
  // Rounds to whole seconds before splitting, so the seconds part cannot reach 60: 187.6 becomes
  // 188 and prints as 3:08. There is no hour part, so 3700 prints as 61:40.
  long seconds = std::lround(decoded.get_duration_seconds());
  char text[48];
  std::snprintf(text, sizeof text, "%ld:%02ld", seconds / 60, seconds % 60);
  return text;
}

// Builds the table rows first, because the same loop gathers the authors that the crew line names.
// Any missing resource or string throws, so a page is returned complete or not at all.
std::string Page() {
  const Resource version = Find(RT_VERSION, 1);
  const std::string product = VersionString(version, u"ProductName");
  std::ostringstream rows;
  // The set names an author of several tracks once and puts the crew in byte order, not track
  // order.
  std::set<std::string> authors;
  for (int i = 0; i < PlayerDialog::kTrackCount; ++i) {
    // Track i is found by adding i to the first id, so the ids of modules, titles and authors must
    // each run without gaps and in the same order.
    const Resource module = Find("MUSIC", IDR_MUSIC_FIRST + i);
    const std::string author = String(IDS_AUTHOR_FIRST + i);
    authors.insert(author);
    rows << "      <tr><td>" << i + 1 << "</td><td>" << Escaped(BareTitle(String(IDS_TITLE_FIRST + i))) << "</td><td>"
         << Escaped(author) << "</td><td>" << Length(module) << "</td><td>" << (module.size + 512) / 1024
         << " kb</td></tr>\n";
  }
  std::string crew;
  for (const std::string& author : authors) crew += (crew.empty() ? "" : ", ") + Escaped(author);
  std::ostringstream page;
  page << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n  <meta charset=\"utf-8\">\n  <title>" << Escaped(product)
       << "</title>\n</head>\n<body>\n  <h1>" << Escaped(product) << "</h1>\n  <p>"
       << Escaped(VersionString(version, u"Comments")) << ". Version " << ProductVersion(version) << ".</p>\n"
       << "  <h2>Tracks</h2>\n  <table>\n    <thead>\n      <tr><th>#</th><th>Title</th><th>Author</th>"
       << "<th>Length</th><th>Size</th></tr>\n    </thead>\n    <tbody>\n"
       << rows.str() << "    </tbody>\n  </table>\n  <h2>Crew</h2>\n  <p>Music: " << crew << ".</p>\n"
       << "  <p>Program, skin and icon: " << Escaped(VersionString(version, u"CompanyName")) << ".</p>\n"
       << "  <h2>Licence</h2>\n  <p>The music and the art are licensed under the <a href=\"" << kLicenceUrl << "\">"
       << kLicenceName << "</a> licence (" << kLicence << ").</p>\n  <p>"
       << Escaped(VersionString(version, u"LegalCopyright")) << "</p>\n</body>\n</html>\n";
  return page.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: homepage OUT\n");
    return 2;
  }
  try {
    // The page is finished before the output is opened, so a missing resource leaves an existing
    // file as it was.
    std::string page = Page();
    std::filesystem::path out(argv[1]);
    std::filesystem::create_directories(out.parent_path());
    // Binary mode keeps the line ends as written; text mode on Windows would turn each into two
    // characters.
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << page;
    // A failed open or write leaves the stream in a failed state, and flushing here brings it out
    // while it can still change the exit code.
    if (!file.flush()) throw std::runtime_error(out.string() + ": cannot write");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "homepage: %s\n", e.what());
    return 1;
  }
  return 0;
}
