#include "platform/Resources.h"

#include <algorithm>
#include <deque>
#include <map>

namespace wb {
namespace {
struct Registry {
  std::map<std::string, std::string_view> entries;
  std::deque<std::string> owned;  // storage of resources registered at run time
};
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}
}  // namespace

EmbeddedResourceRegistration::EmbeddedResourceRegistration(const EmbeddedResource* table) {
  for (auto* e = table; e->name; ++e)
    TheRegistry().entries[e->name] = std::string_view(reinterpret_cast<const char*>(e->data), e->size);
}

std::optional<std::string_view> Resources::Bytes(const std::string& name) {
  auto& entries = TheRegistry().entries;
  auto it = entries.find(name);
  if (it == entries.end()) return std::nullopt;
  return it->second;
}

std::optional<TextResource> Resources::Text(const std::string& name) {
  auto bytes = Bytes(name);
  if (!bytes) return std::nullopt;
  return TextResource{name, *bytes};
}

std::vector<std::string> Resources::NamesWithPrefix(const std::string& prefix) {
  std::vector<std::string> names;
  for (auto& [name, _] : TheRegistry().entries)
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  return names;
}

void Resources::Register(const std::string& name, std::string content) {
  auto& registry = TheRegistry();
  registry.owned.push_back(std::move(content));
  registry.entries[name] = registry.owned.back();
}

}  // namespace wb
