#pragma once
// What the game knows of its own listing: its name and identifiers, the pages of the app
// stores it is sold in, its social pages and a support address. The values are configuration
// (the built-in config/app-info.json); when the object starts, each link gets its identifier
// appended once. Rating opens the page of the store this copy came from, if it came from one.
//
// A store listing in the configuration:
//   {"name": "...", "link": "...", "shareLink": "...", "homepage": "...", "appends": "bundleId"}
// where "appends" names the identifier the store's links end in ("bundleId" or "storeId").
#include <string>
#include <string_view>
#include <vector>

#include "platform/MonoSingleton.h"

namespace wb {

class AppInfo : public MonoSingleton<AppInfo> {
 public:
  static constexpr const char* CONFIG_RESOURCE = "config/app-info.json";

  struct StoreListing {
    std::string name;  // as the front end reports the store it was installed from
    std::string link;  // the rating page
    std::string shareLink;
    std::string homepage;
    bool appendsStoreId = false;  // else the bundle identifier
  };
  struct SocialPage {
    std::string link;
    std::string id;
  };

  std::string APP_NAME;
  std::string STORE_ID;
  std::string BUNDLE_ID;
  std::string SUPPORT_EMAIL;
  std::vector<StoreListing> stores;
  std::vector<SocialPage> socialPages;

  /// Reads the configuration text; false (with a warning, nothing changed) when it is not a
  /// configuration.
  bool Load(std::string_view json);
  /// Reads the built-in configuration.
  bool LoadBuiltIn();
  /// Appends each identifier to its links, once.
  void CompleteLinks();

  /// The listing of the store this copy came from, or none.
  const StoreListing* InstalledStore() const;
  /// Whether rating can open anything here (the rate button shows only then).
  bool CanRate() const;
  void RateApp();

  void Wake() override;
  void Start() override { CompleteLinks(); }

 private:
  bool completed_ = false;
};

}  // namespace wb
