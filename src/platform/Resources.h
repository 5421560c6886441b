#pragma once
// Built-in resources: files compiled into the program (stage documents, pictures, sounds),
// looked up by their path below the folder they were embedded from.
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
};

}  // namespace wb
