#include "platform/Resources.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <set>

namespace wb {
namespace {
struct Registry {
  std::map<std::string, std::string_view> entries;
  std::deque<std::string> owned;  // storage of resources registered at run time
  std::set<std::string> late;  // names whose bytes come in the late pack, not yet in
  std::unique_ptr<Resources::LatePack> latePack;
  std::deque<std::unique_ptr<char[]>> lateRooms;  // kept: views into them may be held anywhere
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

LateResourceRegistration::LateResourceRegistration(const LateResource* table, const char* fileName,
                                                   const char* sha256) {
  auto& registry = TheRegistry();
  std::size_t total = 0;
  for (auto* e = table; e->name; ++e) total += e->size;
  registry.lateRooms.push_back(std::make_unique<char[]>(total + 1));
  auto pack = std::make_unique<Resources::LatePack>();
  pack->fileName = fileName;
  pack->sha256 = sha256;
  pack->room = registry.lateRooms.back().get();
  pack->size = total;
  std::size_t at = 0;
  for (auto* e = table; e->name; ++e) {
    registry.entries[e->name] = std::string_view(pack->room + at, e->size);
    registry.late.insert(e->name);
    at += e->size;
  }
  registry.latePack = std::move(pack);
}

bool Resources::Arrived(const std::string& name) {
  auto& registry = TheRegistry();
  if (!registry.latePack || registry.latePack->arrived) return true;
  return registry.late.count(name) == 0;
}

Resources::LatePack* Resources::Late() { return TheRegistry().latePack.get(); }

void Resources::MarkLateArrived() {
  if (auto* pack = Late()) pack->arrived = true;
}

void Resources::NoteLateFailure() {
  if (auto* pack = Late()) ++pack->failures;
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
  registry.late.erase(name);  // in, whatever the pack brings
}

}  // namespace wb
