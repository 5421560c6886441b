#include "frontends/sdl/PictureCache.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/DataFolder.h"
#include "platform/Log.h"

namespace wb {
namespace fs = std::filesystem;
namespace {

constexpr char MAGIC[8] = {'W', 'B', 'P', 'X', '1', 0, 0, 0};
constexpr std::size_t HEADER = sizeof MAGIC + 3 * sizeof(std::uint32_t);  // width, height, pixel format

std::uint64_t Fingerprint(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

void PutWord(std::string& out, std::uint32_t value) { out.append(reinterpret_cast<const char*>(&value), sizeof value); }
std::uint32_t Word(const std::string& in, std::size_t at) {
  std::uint32_t value = 0;
  std::memcpy(&value, in.data() + at, sizeof value);
  return value;
}

}  // namespace

std::optional<fs::path> PictureCache::FolderFor(const std::string& dataDir) {
  if (!dataDir.empty()) return fs::path(dataDir) / "picture-cache";
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && fs::path(cache).is_absolute())
    return fs::path(cache) / "wordblocks" / "pictures";
  if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute())
    return fs::path(home) / ".cache" / "wordblocks" / "pictures";
  return std::nullopt;
}

fs::path PictureCache::PathFor(std::string_view svg, int w, int h) const {
  char name[64];
  std::snprintf(name, sizeof name, "%016llx-%dx%d.px", static_cast<unsigned long long>(Fingerprint(svg)), w, h);
  return folder_ / name;
}

SDL_Surface* PictureCache::Find(std::string_view svg, int w, int h) const {
  if (w <= 0 || h <= 0) return nullptr;
  // The rasteriser keeps the picture's proportions, so what it made may differ a little from
  // the size asked for; never by half.
  const std::size_t most = HEADER + static_cast<std::size_t>(2 * w) * static_cast<std::size_t>(2 * h) * 4;
  // Read as the save files are: a regular file of bounded size, no link followed.
  auto bytes = ReadWholeFile(PathFor(svg, w, h), nullptr, most);
  if (!bytes || bytes->size() < HEADER || std::memcmp(bytes->data(), MAGIC, sizeof MAGIC) != 0) return nullptr;
  const std::uint32_t width = Word(*bytes, 8), height = Word(*bytes, 12), format = Word(*bytes, 16);
  if (width == 0 || height == 0 || width > 2u * static_cast<std::uint32_t>(w) ||
      height > 2u * static_cast<std::uint32_t>(h) || bytes->size() != HEADER + std::size_t{width} * height * 4 ||
      SDL_ISPIXELFORMAT_FOURCC(format) || SDL_BYTESPERPIXEL(format) != 4)
    return nullptr;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(width), static_cast<int>(height), 32, format);
  if (!surface) return nullptr;
  for (std::uint32_t y = 0; y < height; ++y)
    std::memcpy(static_cast<char*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
                bytes->data() + HEADER + std::size_t{y} * width * 4, std::size_t{width} * 4);
  return surface;
}

void PictureCache::Keep(std::string_view svg, int w, int h, const SDL_Surface& surface) {
  if (!keeping_ || !surface.format || surface.format->BytesPerPixel != 4 || surface.w > 2 * w || surface.h > 2 * h)
    return;
  std::string bytes(MAGIC, sizeof MAGIC);
  PutWord(bytes, static_cast<std::uint32_t>(surface.w));
  PutWord(bytes, static_cast<std::uint32_t>(surface.h));
  PutWord(bytes, surface.format->format);
  bytes.reserve(HEADER + static_cast<std::size_t>(surface.w) * surface.h * 4);
  for (int y = 0; y < surface.h; ++y)
    bytes.append(static_cast<const char*>(surface.pixels) + static_cast<std::size_t>(y) * surface.pitch,
                 static_cast<std::size_t>(surface.w) * 4);
  pending_.emplace_back(PathFor(svg, w, h), std::move(bytes));
}

void PictureCache::WriteKept() {
  keeping_ = false;
  // A game that another one keeps from saving writes nothing at all, its cache included.
  if (DataFolder::HeldByAnother()) pending_.clear();
  if (pending_.empty()) return;
  std::string error;
  for (const auto& [path, bytes] : pending_) {
    if (!WriteWholeFileAtomic(path, bytes, &error)) {
      // A cache that cannot be kept costs the next start its time, nothing more.
      Log::Info("pictures are not kept for the next start: " + error);
      break;
    }
  }
  pending_.clear();
  RemoveOldest();
}

void PictureCache::RemoveOldest() const {
  std::vector<std::pair<fs::file_time_type, fs::path>> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".px" && it->is_regular_file(ec))
      files.emplace_back(it->last_write_time(ec), it->path());
  if (files.size() <= KEPT_FILES) return;
  std::sort(files.begin(), files.end());
  for (std::size_t i = 0; i + KEPT_FILES < files.size(); ++i) fs::remove(files[i].second, ec);
}

}  // namespace wb
