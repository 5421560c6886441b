#pragma once
// The stages of the day: today's date (the device's local one), the stage of a date made from
// the word bank built into the game, and the player's progress and snapshots of the days,
// kept in daily.dat beside stage.dat and save.dat and written as they are (enciphered,
// replaced atomically, an unreadable file kept aside). The catalogue's files never hold a day.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "model/CalendarDate.h"
#include "model/SaveData.h"
#include "persistence/EncryptedFile.h"
#include "persistence/ProgressData.h"
#include "platform/WallClock.h"
#include "wordgen/DailyStage.h"

namespace wb {

class WordBank;

class DailyController {
 public:
  static constexpr const char* FILE_NAME = "daily.dat";
  /// The word bank's files among the built-in resources.
  static constexpr const char* WORDS_FOLDER = "words";

  /// One day's record: its progress, and while it is unfinished its snapshot with the
  /// fingerprint of the documents it was taken on.
  struct Day {
    ProgressData progress;
    std::shared_ptr<SaveData> snapshot;
    std::string fingerprint;
  };

  DailyController();
  ~DailyController();
  void SetClock(const WallClock& clock) { clock_ = &clock; }

  /// The local date now.
  CalendarDate Today() const;

  /// Reads daily.dat. A file that cannot be used gives a warning, no days, and is kept aside
  /// as daily.dat.damaged. Snapshots of days that can no longer be played are dropped. Never
  /// raises.
  void Load();
  /// Reads daily.dat again (another game wrote it and has let go of the folder), keeping the
  /// snapshot of the day being played, which the board on the screen goes on writing into.
  void LoadKeepingActive();
  /// Writes every day, once loaded. Never raises.
  void Save();
  bool Loaded() const { return loaded_; }

  ProgressData ProgressOf(const CalendarDate& date) const;
  /// Keeps the best of the record and the clear, then saves (after the preferences, which
  /// hold the coins the clear paid).
  void RecordClear(const CalendarDate& date, const ProgressData& clear);
  /// The day numbers cleared.
  std::set<int> ClearedDays() const;
  int Streak() const;

  /// The stored snapshot itself, if the day has one taken on these documents; one taken on
  /// other documents (a game whose generator changed) is dropped.
  std::shared_ptr<SaveData> Snapshot(const CalendarDate& date, const std::string& fingerprint);
  void SetSnapshot(const CalendarDate& date, std::shared_ptr<SaveData> snapshot, const std::string& fingerprint);
  void RemoveSnapshot(const CalendarDate& date);
  bool HasSnapshot(const CalendarDate& date) const;

  /// Whether the word bank is among the resources yet (the browser fetches them after the
  /// first frame).
  static bool BankAvailable();
  /// Reads the bank and builds what the date's stage is searched in; false without a bank.
  /// A few milliseconds each the first time: call it ahead, a frame before the stage.
  bool Prepare(const CalendarDate& date);
  /// One step of the work towards the date's documents (the bank, the index, each day before
  /// it in its block, the stage), so
  /// that a frame loop can spread it over frames; true once they are made (or cannot be:
  /// Documents then says nothing). False while the bank is not among the resources yet.
  bool PrepareStep(const CalendarDate& date);
  bool Made(const CalendarDate& date) const { return made_.count(date) > 0; }
  /// Whether the date's stage was tried and cannot be made (an empty bank, or none found).
  bool Failed(const CalendarDate& date) const { return bankFailed_ || failed_.count(date) > 0; }
  /// The date's two documents, made once and kept; nothing without a bank.
  std::optional<StageTexts> Documents(const CalendarDate& date);

  /// The day being played on the play screen, if one is.
  const std::optional<CalendarDate>& Active() const { return active_; }
  /// Makes the date's stage the one to play; false when it cannot be made (no bank yet).
  bool Open(const CalendarDate& date);
  void Close() { active_.reset(); }
  /// The documents of the day being played.
  const StageTexts* ActiveDocuments() const { return active_ ? &activeTexts_ : nullptr; }

  /// The file's text for the days: the days cleared or begun, in date order.
  std::string ToJson() const { return ToJson(days_); }
  static std::string ToJson(const std::map<CalendarDate, Day>& days);
  /// Reads that text; raises std::runtime_error (or a JSON exception) when it is not such a
  /// table. Members whose name is no date are left out and counted in `leftOut`.
  static std::map<CalendarDate, Day> FromJson(const std::string& text, int* leftOut = nullptr);

 private:
  bool LoadBank();
  /// Reads the next file of the bank into `reading_`; true once every file is read.
  bool ReadBankFile();

  const WallClock* clock_ = &WallClock::System();
  std::map<CalendarDate, Day> days_;
  bool loaded_ = false;
  EncryptedFile file_;
  std::unique_ptr<WordBank> bank_;
  std::unique_ptr<WordBank> reading_;  // the bank being read a file a step
  std::size_t filesRead_ = 0;
  std::unique_ptr<DailyStage> maker_;
  std::map<CalendarDate, StageTexts> made_;
  std::set<CalendarDate> failed_;
  bool bankFailed_ = false;
  std::optional<CalendarDate> active_;
  StageTexts activeTexts_;
};

}  // namespace wb
