// skinpack composite MAIN OVER DOWN STRIP   the three looks side by side; the lit and pressed looks
//                                           count only inside the buttons' rectangles
// skinpack split STRIP OUT1 OUT2 OUT3       the quantised strip as three 8-bit BMPs, one palette
// skinpack bitmap IMAGE OUT                 one 8-bit BMP
// skinpack mask MASK OUT                    a 1-bit mask BMP: black is the window
// skinpack icon IMAGE ALPHA OUT             a 256-colour icon file
// skinpack icons OUT IMAGE ALPHA...         a 32-bit icon file with one image per pair
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/art/dib_writer.h"
#include "tools/art/raster.h"

namespace skinpack {
namespace {

struct Rect {
  int left, top, right, bottom;
};

// The player's buttons: QUIT, MINIMIZE, NEXT, STOP, PAUSE, PLAY, PREV, URL.
constexpr Rect kButtons[] = {{180, 109, 198, 127}, {157, 109, 175, 127}, {124, 82, 148, 110}, {98, 81, 124, 123},
                             {63, 83, 91, 130},    {31, 77, 63, 119},    {4, 70, 37, 102},    {24, 157, 130, 181}};

bool InButton(int x, int y) {
  for (const Rect& r : kButtons)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

void Composite(const Raster& main, const Raster& over, const Raster& down, const std::string& strip_path) {
  if (over.width != main.width || down.width != main.width || over.height != main.height || down.height != main.height)
    throw std::runtime_error("the three looks differ in size");
  Raster strip;
  strip.width = main.width * 3;
  strip.height = main.height;
  strip.pixels.resize(static_cast<size_t>(strip.width) * strip.height);
  for (int y = 0; y < main.height; ++y)
    for (int x = 0; x < main.width; ++x) {
      bool button = InButton(x, y);
      strip.at(x, y) = main.at(x, y);
      strip.at(x + main.width, y) = button ? over.at(x, y) : main.at(x, y);
      strip.at(x + 2 * main.width, y) = button ? down.at(x, y) : main.at(x, y);
    }
  WritePpm(strip_path, strip);
}

void Split(const Raster& strip, const std::vector<std::string>& outputs) {
  int width = strip.width / static_cast<int>(outputs.size());
  std::vector<Raster> parts(outputs.size());
  for (size_t i = 0; i < outputs.size(); ++i) {
    parts[i].width = width;
    parts[i].height = strip.height;
    for (int y = 0; y < strip.height; ++y)
      for (int x = 0; x < width; ++x) parts[i].pixels.push_back(strip.at(x + static_cast<int>(i) * width, y));
  }
  std::vector<Rgb> palette = SharedPalette({strip});
  for (size_t i = 0; i < outputs.size(); ++i) Write8BitBmp(outputs[i], parts[i], palette);
}

int Run(const std::vector<std::string>& a) {
  if (a.size() == 5 && a[0] == "composite")
    Composite(ReadNetpbm(a[1]), ReadNetpbm(a[2]), ReadNetpbm(a[3]), a[4]);
  else if (a.size() == 5 && a[0] == "split")
    Split(ReadNetpbm(a[1]), {a[2], a[3], a[4]});
  else if (a.size() == 3 && a[0] == "bitmap")
    Split(ReadNetpbm(a[1]), {a[2]});
  else if (a.size() == 3 && a[0] == "mask")
    WriteMaskBmp(a[2], ReadNetpbm(a[1]));
  else if (a.size() == 4 && a[0] == "icon")
    Write8BitIcon(a[3], ReadNetpbm(a[1]), ReadNetpbm(a[2]));
  else if (a.size() >= 4 && a.size() % 2 == 0 && a[0] == "icons") {
    std::vector<Raster> images, alphas;
    for (size_t i = 2; i < a.size(); i += 2) {
      images.push_back(ReadNetpbm(a[i]));
      alphas.push_back(ReadNetpbm(a[i + 1]));
    }
    WriteAlphaIcon(a[1], images, alphas);
  } else {
    std::fprintf(stderr, "usage: see the top of tools/art/skinpack.cpp\n");
    return 2;
  }
  return 0;
}

}  // namespace
}  // namespace skinpack

int main(int argc, char** argv) {
  try {
    return skinpack::Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skinpack: %s\n", e.what());
    return 1;
  }
}
