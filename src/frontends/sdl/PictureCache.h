#pragma once
// The pictures a start rasterises, kept on the disk at the size they were drawn: the next
// start copies their pixels instead of rasterising the SVG again (on the play screen that is
// a fifth of the first frame's work). A kept file is named by the picture's bytes and its
// size, so a new edition of a picture never finds an old one; a file that does not hold
// exactly what its name promises is ignored and made again.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <SDL.h>

namespace wb {

class PictureCache {
 public:
  /// <data-dir>/picture-cache for a game given its own data folder, else
  /// $XDG_CACHE_HOME/wordblocks/pictures (an absolute one), else ~/.cache/wordblocks/pictures;
  /// nothing when there is no such place.
  static std::optional<std::filesystem::path> FolderFor(const std::string& dataDir);
  /// The most files the folder keeps: the oldest go first when a start adds more.
  static constexpr std::size_t KEPT_FILES = 256;

  explicit PictureCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  /// The kept pixels of `svg` drawn at w x h, as a new surface the caller frees; none when
  /// nothing usable is kept.
  SDL_Surface* Find(std::string_view svg, int w, int h) const;
  /// Remembers a picture just rasterised for a w x h drawing, until WriteKept.
  void Keep(std::string_view svg, int w, int h, const SDL_Surface& surface);
  /// Writes what was kept (the front end calls it once the first frame is shown, off its
  /// time) and keeps nothing more: later sizes are a run's own.
  void WriteKept();

 private:
  std::filesystem::path PathFor(std::string_view svg, int w, int h) const;
  void RemoveOldest() const;

  std::filesystem::path folder_;
  std::vector<std::pair<std::filesystem::path, std::string>> pending_;
  bool keeping_ = true;
};

}  // namespace wb
