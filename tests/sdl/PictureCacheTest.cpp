// The pictures kept between starts: found again pixel for pixel at the size they were drawn,
// never for another size or another edition of the picture, and nothing odd in the cache
// folder (a damaged file, a link, a pipe) is used or waited on.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "frontends/sdl/PictureCache.h"
#include "platform/Pictures.h"

namespace wb {
namespace {

namespace fs = std::filesystem;

SDL_Surface* Rasterise(std::string_view svg, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  return surface;
}

bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                    static_cast<const char*>(b->pixels) + y * b->pitch, static_cast<std::size_t>(a->w) * 4) != 0)
      return false;
  return true;
}

class PictureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("wordblocks-pictures-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    svg = *Pictures::Data("List/star_full");
  }
  void TearDown() override { fs::remove_all(folder); }
  /// Keeps the picture at 48 x 40 as a start does; the one file written.
  fs::path KeepOne(SDL_Surface* drawn) {
    PictureCache cache(folder);
    cache.Keep(svg, 48, 40, *drawn);
    cache.WriteKept();
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
    EXPECT_EQ(files.size(), 1u);
    return files.empty() ? fs::path() : files.front();
  }

  fs::path folder;
  std::string_view svg;
};

TEST_F(PictureCacheTest, AKeptPictureIsFoundAtItsSizeOnlyAndPixelForPixel) {
  SDL_Surface* drawn = Rasterise(svg, 48, 40);
  ASSERT_NE(drawn, nullptr);
  KeepOne(drawn);
  PictureCache next(folder);
  SDL_Surface* found = next.Find(svg, 48, 40);
  ASSERT_NE(found, nullptr);
  EXPECT_TRUE(SamePixels(found, drawn));
  SDL_FreeSurface(found);
  EXPECT_EQ(next.Find(svg, 48, 41), nullptr) << "another size";
  const std::string changed = std::string(svg) + " ";
  EXPECT_EQ(next.Find(changed, 48, 40), nullptr) << "another edition of the picture";
  // Once the start's pictures are written, later sizes are the run's own.
  next.WriteKept();
  SDL_Surface* later = Rasterise(svg, 96, 80);
  next.Keep(svg, 96, 80, *later);
  next.WriteKept();
  EXPECT_EQ(next.Find(svg, 96, 80), nullptr);
  SDL_FreeSurface(later);
  SDL_FreeSurface(drawn);
}

TEST_F(PictureCacheTest, AFileThatIsNotWhatItsNamePromisesIsNotUsed) {
  SDL_Surface* drawn = Rasterise(svg, 48, 40);
  ASSERT_NE(drawn, nullptr);
  const fs::path kept = KeepOne(drawn);
  std::string bytes;
  {
    std::ifstream in(kept, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  struct Case {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"cut short", [&] { std::ofstream(kept, std::ios::binary) << bytes.substr(0, bytes.size() - 1); }},
      {"longer", [&] { std::ofstream(kept, std::ios::binary) << bytes << "x"; }},
      {"another header", [&] { std::ofstream(kept, std::ios::binary) << "XXXX" << bytes.substr(4); }},
      {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", kept); }},
      {"a link to the good file",
       [&] {
         std::ofstream(folder / "elsewhere", std::ios::binary) << bytes;
         fs::create_symlink(folder / "elsewhere", kept);
       }},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(kept.c_str(), 0600), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(kept);
    c.make();
    EXPECT_EQ(PictureCache(folder).Find(svg, 48, 40), nullptr);
  }
  SDL_FreeSurface(drawn);
}

}  // namespace
}  // namespace wb
