#pragma once
// Built-in resources: files compiled into the program (stage documents, pictures, sounds),
// looked up by their path below the folder they were embedded from.
//
// A program may take some of them later, in one pack (the browser fetches the content after
// its first frame): their names and sizes are built in, and their views point from the start
// into the room the pack's bytes are copied to. Until then Arrived() says no for them.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

struct EmbeddedResource {
  const char* name;
  const unsigned char* data;
  std::size_t size;
};

/// A generated source registers its table through a static object of this type.
struct EmbeddedResourceRegistration {
  explicit EmbeddedResourceRegistration(const EmbeddedResource* table);
};

/// A resource of the late pack: its name and size, in the pack's order.
struct LateResource {
  const char* name;
  std::size_t size;
};

/// A generated source announces the late pack through a static object of this type: the
/// table, the pack's file name and the SHA-256 of its bytes (hex).
struct LateResourceRegistration {
  LateResourceRegistration(const LateResource* table, const char* fileName, const char* sha256);
};

/// A built-in text resource: a name and its text (the stage documents are these).
struct TextResource {
  std::string name;
  std::string_view text;
};

class Resources {
 public:
  static std::optional<std::string_view> Bytes(const std::string& name);
  static std::optional<TextResource> Text(const std::string& name);
  /// Every resource name beginning with the prefix, sorted.
  static std::vector<std::string> NamesWithPrefix(const std::string& prefix);
  /// Adds or replaces a resource at run time (tests use small documents of their own).
  static void Register(const std::string& name, std::string content);

  /// Whether the bytes of the resource are in: always, but for one of a late pack before it
  /// has arrived.
  static bool Arrived(const std::string& name);

  /// The late pack, if the program has one.
  struct LatePack {
    std::string fileName;
    std::string sha256;
    char* room = nullptr;  ///< where its bytes go, `size` of them
    std::size_t size = 0;
    bool arrived = false;
    int failures = 0;  ///< fetches that failed so far (each is tried again)
  };
  static LatePack* Late();
  /// The pack's bytes are in its room.
  static void MarkLateArrived();
  /// A fetch of the pack failed; it is tried again.
  static void NoteLateFailure();
};

}  // namespace wb
