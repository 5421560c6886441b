#pragma once
// Which edition of each stage the snapshots in save.dat were made under. A new edition of
// the catalogue may change a stage's words and blocks; a snapshot of the old edition would
// then put blocks on cells that no longer take them. The record lives beside the save files
// in editions.txt (a stage index and the fingerprint of that stage's documents a line), so
// that neither stage.dat nor save.dat changes its format. Progress (stars, clears) is never
// touched: only a stale snapshot is set aside, and its stage starts afresh.
#include <map>
#include <string>
#include <vector>

namespace wb {

class SaveController;
class StageController;

class SnapshotEditions {
 public:
  static constexpr const char* FILE_NAME = "editions.txt";
  /// The built-in editions of the catalogue the game shipped before it kept this record; a
  /// snapshot without a record was made under these.
  static constexpr const char* FIRST_EDITION = "stages/first-edition.txt";
  /// The fingerprints of the built-in documents, written by stagegen with them ("stage_007 <16
  /// hex digits>" lines): the game reads them instead of working them out at every start.
  static constexpr const char* SHIPPED_FINGERPRINTS = "stages/fingerprints.txt";

  /// Once at start-up, after the snapshots are loaded: sets aside every snapshot made under
  /// another edition of its stage than the one the game now holds (a log line says why),
  /// then records the editions the snapshots from now on are made under. Never raises.
  static void Reconcile(SaveController& saves, const StageController& stages);

  /// "index fingerprint" lines, '#' comments and blank lines; other lines are skipped and
  /// counted in `damaged`.
  static std::map<int, std::string> Parse(const std::string& text, int* damaged = nullptr);
  static std::string Format(const std::map<int, std::string>& editions);
  /// The fingerprint of every stage of the catalogue, by index: from the shipped table for a
  /// built-in document it lists, worked out from the documents otherwise.
  static std::map<int, std::string> Current(const StageController& stages);
};

}  // namespace wb
