#pragma once
// A catalogue folder: catalogue.txt (one stage name a line, in play order) and the two
// documents of every stage, <name>.xml and <name>.json.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "wordgen/Stage.h"
#include "wordgen/StageValidator.h"

namespace wb {

struct LoadedCatalogue {
  std::vector<std::string> names;            ///< as listed
  std::vector<std::optional<Stage>> stages;  ///< one per name; empty where a document is broken
  std::vector<Violation> problems;           ///< listing and reading problems
};

class CatalogueFolder {
 public:
  static constexpr const char* LIST_NAME = "catalogue.txt";
  /// The fingerprint of each stage's two documents, written with them, so that the game need not
  /// work them out from every document at each start (see SnapshotEditions).
  static constexpr const char* FINGERPRINTS_NAME = "fingerprints.txt";
  static constexpr const char* FINGERPRINTS_HEADER =
      "# The fingerprint of each stage's map and piece documents, written by stagegen with them.\n";

  /// The folder holding catalogue.txt: `folder` itself, or its "stages" folder (so both the
  /// content folder and the stage folder may be named).
  static std::filesystem::path Resolve(const std::filesystem::path& folder);
  /// "stage_007" for stage 7.
  static std::string NameOf(int index);

  static LoadedCatalogue Load(const std::filesystem::path& folder);
  /// Reads the two documents <name>.xml and <name>.json of `folder`. A broken document is a
  /// problem of stage `index` in `problems`, a file that cannot be read one under `listRule`
  /// (the listing's rule); nothing is returned then.
  static std::optional<Stage> ReadStage(const std::filesystem::path& folder, const std::string& name, int index,
                                        const char* listRule, std::vector<Violation>& problems);
  /// A file's whole text; nothing when it cannot be read.
  static std::optional<std::string> ReadText(const std::filesystem::path& path);
  /// Writes `text` as the whole file; false with the reason in `error`.
  static bool WriteText(const std::filesystem::path& path, const std::string& text, std::string& error);
  /// Writes every stage's documents and the list, and removes stage documents of an earlier
  /// run that the new list no longer names. False with a reason when a file cannot be written.
  static bool Write(const std::filesystem::path& folder, const std::vector<Stage>& stages, std::string& error);
};

}  // namespace wb
