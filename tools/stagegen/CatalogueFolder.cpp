#include "stagegen/CatalogueFolder.h"

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "content/StageDocumentError.h"
#include "content/StageFingerprint.h"
#include "wordgen/StageDocuments.h"

namespace wb {
namespace {

const std::regex STAGE_FILE(R"(stage_\d+\.(xml|json))");
// A listed name is a plain file stem: nothing that could lead out of the folder.
const std::regex STAGE_NAME(R"([A-Za-z0-9_-]+)");

}  // namespace

std::filesystem::path CatalogueFolder::Resolve(const std::filesystem::path& folder) {
  if (!std::filesystem::exists(folder / LIST_NAME) && std::filesystem::exists(folder / "stages" / LIST_NAME))
    return folder / "stages";
  return folder;
}

std::optional<std::string> CatalogueFolder::ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool CatalogueFolder::WriteText(const std::filesystem::path& path, const std::string& text, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) error = "cannot write " + path.string();
  return static_cast<bool>(out);
}

std::optional<Stage> CatalogueFolder::ReadStage(const std::filesystem::path& folder, const std::string& name, int index,
                                                const char* listRule, std::vector<Violation>& problems) {
  auto mapText = ReadText(folder / (name + ".xml"));
  auto pieceText = ReadText(folder / (name + ".json"));
  if (!mapText || !pieceText) {
    problems.push_back({index, listRule, "cannot read " + name + (mapText ? ".json" : ".xml")});
    return std::nullopt;
  }
  try {
    return StageDocuments::Read(*mapText, name + ".xml", *pieceText, name + ".json");
  } catch (const StageDocumentError& error) {
    bool map = error.Stage().ends_with(".xml");
    problems.push_back({index, map ? "map document" : "piece document", error.what()});
    return std::nullopt;
  }
}

std::string CatalogueFolder::NameOf(int index) {
  char name[32];
  std::snprintf(name, sizeof name, "stage_%03d", index);
  return name;
}

LoadedCatalogue CatalogueFolder::Load(const std::filesystem::path& folder) {
  LoadedCatalogue catalogue;
  auto list = ReadText(folder / LIST_NAME);
  if (!list) {
    catalogue.problems.push_back({-1, "catalogue", "cannot read " + (folder / LIST_NAME).string()});
    return catalogue;
  }
  std::istringstream lines(*list);
  std::string line;
  std::set<std::string> seen;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    int index = static_cast<int>(catalogue.names.size());
    if (!std::regex_match(line, STAGE_NAME))
      catalogue.problems.push_back({index, "catalogue", "\"" + line + "\" is not a plain stage name"});
    else if (!seen.insert(line).second)
      catalogue.problems.push_back({index, "catalogue", "\"" + line + "\" is listed twice"});
    catalogue.names.push_back(line);
  }
  if (catalogue.names.empty()) catalogue.problems.push_back({-1, "catalogue", "the list names no stage"});

  for (int i = 0; i < static_cast<int>(catalogue.names.size()); ++i) {
    const std::string& name = catalogue.names[i];
    auto& stage = catalogue.stages.emplace_back();
    if (!std::regex_match(name, STAGE_NAME)) continue;
    stage = ReadStage(folder, name, i, "catalogue", catalogue.problems);
  }
  return catalogue;
}

bool CatalogueFolder::Write(const std::filesystem::path& folder, const std::vector<Stage>& stages, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = "cannot make " + folder.string() + ": " + ec.message();
    return false;
  }
  std::set<std::string> written;
  std::string list;
  std::string fingerprints = FINGERPRINTS_HEADER;
  for (int i = 0; i < static_cast<int>(stages.size()); ++i) {
    std::string name = NameOf(i);
    const std::string map = StageDocuments::WriteMap(stages[i]), pieces = StageDocuments::WritePieces(stages[i]);
    if (!WriteText(folder / (name + ".xml"), map, error) || !WriteText(folder / (name + ".json"), pieces, error))
      return false;
    written.insert(name + ".xml");
    written.insert(name + ".json");
    list += name + "\n";
    fingerprints += name + " " + StageFingerprint(map, pieces) + "\n";
  }
  if (!WriteText(folder / LIST_NAME, list, error)) return false;
  if (!WriteText(folder / FINGERPRINTS_NAME, fingerprints, error)) return false;
  // Only our own stage files are removed; anything else in the folder is left alone.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::string file = entry.path().filename().string();
    if (entry.is_regular_file() && std::regex_match(file, STAGE_FILE) && !written.count(file))
      std::filesystem::remove(entry.path(), ec);
  }
  return true;
}

}  // namespace wb
