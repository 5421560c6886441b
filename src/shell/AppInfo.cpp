#include "shell/AppInfo.h"

#include <nlohmann/json.hpp>

#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace wb {

void AppInfo::Wake() { SetInstance(); }

bool AppInfo::Load(std::string_view text) {
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    Log::Warning("the app information is not a JSON object; the game goes on without store pages");
    return false;
  }
  auto str = [](const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  APP_NAME = str(json, "appName");
  BUNDLE_ID = str(json, "bundleId");
  STORE_ID = str(json, "storeId");
  SUPPORT_EMAIL = str(json, "supportEmail");
  stores.clear();
  if (auto it = json.find("stores"); it != json.end() && it->is_array())
    for (const auto& entry : *it) {
      if (!entry.is_object()) continue;
      stores.push_back({str(entry, "name"), str(entry, "link"), str(entry, "shareLink"), str(entry, "homepage"),
                        str(entry, "appends") == "storeId"});
    }
  socialPages.clear();
  if (auto it = json.find("socialPages"); it != json.end() && it->is_array())
    for (const auto& entry : *it)
      if (entry.is_object()) socialPages.push_back({str(entry, "link"), str(entry, "id")});
  completed_ = false;
  return true;
}

bool AppInfo::LoadBuiltIn() {
  auto text = Resources::Text(CONFIG_RESOURCE);
  if (!text) {
    Log::Warning(std::string("no built-in ") + CONFIG_RESOURCE + "; the game goes on without store pages");
    return false;
  }
  return Load(text->text);
}

void AppInfo::CompleteLinks() {
  if (completed_) return;
  completed_ = true;
  for (StoreListing& store : stores) {
    const std::string& id = store.appendsStoreId ? STORE_ID : BUNDLE_ID;
    store.link += id;
    store.shareLink += id;
  }
  for (SocialPage& page : socialPages) page.link += page.id;
}

const AppInfo::StoreListing* AppInfo::InstalledStore() const {
  std::string installed = Device::StoreName();
  if (installed.empty()) return nullptr;
  for (const StoreListing& store : stores)
    if (store.name == installed && !store.link.empty()) return &store;
  return nullptr;
}

bool AppInfo::CanRate() const { return InstalledStore() != nullptr; }

void AppInfo::RateApp() {
  if (const StoreListing* store = InstalledStore()) Device::OpenLink(store->link);
}

}  // namespace wb
