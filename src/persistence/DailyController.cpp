#include "persistence/DailyController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "model/DailyCalendar.h"
#include "persistence/SaveJson.h"
#include "persistence/SaveTable.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "wordgen/WordBank.h"

namespace wb {
namespace {

using nlohmann::json;
using savejson::FormatError;

bool ReadBool(const json& day, const char* name, const std::string& where) {
  auto it = day.find(name);
  if (it == day.end()) return false;
  if (!it->is_boolean()) throw FormatError(where + " \"" + name + "\" is not true or false");
  return it->get<bool>();
}

// Days kept before they are written: one made only to be looked at is not.
bool WorthKeeping(const DailyController::Day& day) { return day.progress.completed || day.snapshot; }

}  // namespace

DailyController::DailyController() : file_(FILE_NAME) {}
DailyController::~DailyController() = default;

CalendarDate DailyController::Today() const {
  const std::string text = WallClock::FormatLocal(clock_->Now(), "%Y-%m-%d");
  if (auto date = CalendarDate::Parse(text)) return *date;
  // A clock outside the calendar's years (a device set to 1904): the first day it knows.
  return CalendarDate{};
}

std::string DailyController::ToJson(const std::map<CalendarDate, Day>& days) {
  std::string text = "{";
  for (const auto& [date, day] : days) {
    if (!WorthKeeping(day)) continue;
    if (text.size() > 1) text += ',';
    json record = {
        {"completed", day.progress.completed}, {"checkMode", day.progress.checkMode}, {"star", day.progress.star}};
    text += '"' + date.ToString() + "\":" + record.dump();
    if (day.snapshot) {
      text.pop_back();  // the record's closing brace: the snapshot goes inside it
      text += ",\"fingerprint\":" + json(day.fingerprint).dump() + ",\"snapshot\":";
      savedata::AppendSnapshotJson(text, *day.snapshot);
      text += '}';
    }
  }
  return text + "}";
}

std::map<CalendarDate, DailyController::Day> DailyController::FromJson(const std::string& text, int* leftOut) {
  if (leftOut) *leftOut = 0;
  std::map<CalendarDate, Day> days;
  const json root = json::parse(text);
  if (root.is_null()) return days;
  if (!root.is_object()) throw FormatError("the days are not a table");
  for (const auto& [key, value] : root.items()) {
    auto date = CalendarDate::Parse(key);
    if (!date) {
      if (leftOut) ++*leftOut;
      continue;
    }
    const std::string where = "the day " + key;
    if (!value.is_object()) throw FormatError(where + " is not a record");
    Day day;
    day.progress.completed = ReadBool(value, "completed", where);
    day.progress.checkMode = ReadBool(value, "checkMode", where);
    if (auto star = value.find("star"); star != value.end())
      day.progress.star =
          static_cast<int>(savejson::ReadInteger(*star, where + " \"star\"", 0, ProgressData::MAX_STAR));
    if (auto snapshot = value.find("snapshot"); snapshot != value.end() && !snapshot->is_null()) {
      day.snapshot = std::make_shared<SaveData>(savedata::SnapshotFromJson(snapshot->dump(), "snapshot of " + key));
      auto fingerprint = value.find("fingerprint");
      if (fingerprint == value.end() || !fingerprint->is_string())
        throw FormatError(where + " has a snapshot without the fingerprint of its stage");
      day.fingerprint = fingerprint->get<std::string>();
    }
    days[*date] = std::move(day);
  }
  return days;
}

void DailyController::Load() {
  days_.clear();
  loaded_ = true;
  try {
    auto text = file_.Read();
    if (text && text->empty()) {
      if (file_.LastReadWasNotBase64()) file_.KeepDamaged();
    } else if (text) {
      int leftOut = 0;
      days_ = FromJson(*text, &leftOut);
      if (leftOut > 0) {
        Log::Warning(std::string(FILE_NAME) + " holds " + std::to_string(leftOut) +
                     " records under names that are no date; they are left out");
        file_.KeepDamaged();
      }
    }
  } catch (const std::exception& e) {
    Log::Warning(std::string("the file of the days ") + FILE_NAME + " could not be loaded: " + e.what() +
                 "; starting with no days");
    days_.clear();
    file_.KeepDamaged();
  }
  // A day that can no longer be played has no use for its snapshot.
  const CalendarDate today = Today();
  for (auto& [date, day] : days_)
    if (DailyCalendar::AccessOf(date, today) == DailyCalendar::Access::TooOld) day.snapshot.reset();
}

void DailyController::LoadKeepingActive() {
  std::optional<Day> own;
  if (active_) {
    auto it = days_.find(*active_);
    if (it != days_.end() && it->second.snapshot) own = it->second;
  }
  Load();
  if (own) {
    Day& day = days_[*active_];
    day.snapshot = own->snapshot;
    day.fingerprint = own->fingerprint;
  }
}

void DailyController::Save() {
  if (!loaded_) return;
  file_.Write(ToJson(), "the days");
}

ProgressData DailyController::ProgressOf(const CalendarDate& date) const {
  auto it = days_.find(date);
  return it == days_.end() ? ProgressData::BasicProgressData() : it->second.progress;
}

void DailyController::RecordClear(const CalendarDate& date, const ProgressData& clear) {
  Day& day = days_[date];
  day.progress = BestRecord(day.progress, clear);
  day.snapshot.reset();
  // The coins the clear paid reach the disk first, as for the catalogue's stages.
  Prefs::Flush();
  Save();
}

std::set<int> DailyController::ClearedDays() const {
  std::set<int> cleared;
  for (const auto& [date, day] : days_)
    if (day.progress.completed) cleared.insert(date.DayNumber());
  return cleared;
}

int DailyController::Streak() const { return DailyCalendar::Streak(ClearedDays(), Today()); }

std::shared_ptr<SaveData> DailyController::Snapshot(const CalendarDate& date, const std::string& fingerprint) {
  auto it = days_.find(date);
  if (it == days_.end() || !it->second.snapshot) return nullptr;
  if (it->second.fingerprint != fingerprint) {
    Log::Warning("the snapshot of " + date.ToString() + " was taken on another stage of that day; it starts afresh");
    it->second.snapshot.reset();
    return nullptr;
  }
  return it->second.snapshot;
}

void DailyController::SetSnapshot(const CalendarDate& date, std::shared_ptr<SaveData> snapshot,
                                  const std::string& fingerprint) {
  if (!snapshot) return;
  Day& day = days_[date];
  day.snapshot = std::move(snapshot);
  day.fingerprint = fingerprint;
  Save();
}

void DailyController::RemoveSnapshot(const CalendarDate& date) {
  auto it = days_.find(date);
  if (it == days_.end() || !it->second.snapshot) return;
  it->second.snapshot.reset();
  Save();
}

bool DailyController::HasSnapshot(const CalendarDate& date) const {
  auto it = days_.find(date);
  return it != days_.end() && it->second.snapshot;
}

bool DailyController::BankAvailable() {
  // The browser takes its content after the first frame: the bank is there once it is in.
  auto names = Resources::NamesWithPrefix(std::string(WORDS_FOLDER) + "/");
  return !names.empty() && std::all_of(names.begin(), names.end(), [](const std::string& n) { return Resources::Arrived(n); });
}

bool DailyController::ReadBankFile() {
  const std::string prefix = std::string(WORDS_FOLDER) + "/";
  // The files in name order, as the tool reads the folder: the same bank, the same stages.
  const auto names = Resources::NamesWithPrefix(prefix);
  if (!reading_) reading_ = std::make_unique<WordBank>(), filesRead_ = 0;
  while (filesRead_ < names.size()) {
    const std::string& name = names[filesRead_++];
    if (!name.ends_with(".tsv")) continue;
    if (auto text = Resources::Text(name)) reading_->AddFile(name.substr(prefix.size()), std::string(text->text));
    return filesRead_ == names.size();
  }
  return true;
}

bool DailyController::LoadBank() {
  if (maker_) return true;
  if (bankFailed_ || !BankAvailable()) return false;
  while (!ReadBankFile()) {}
  std::unique_ptr<WordBank> bank = std::move(reading_);
  if (bank->Entries().empty()) {
    Log::Error("the word bank built into the game holds no words; there is no stage of the day");
    bankFailed_ = true;
    return false;
  }
  bank_ = std::move(bank);
  maker_ = std::make_unique<DailyStage>(*bank_);
  return true;
}

bool DailyController::Prepare(const CalendarDate& date) {
  if (!LoadBank()) return false;
  maker_->Prepare(date);
  return true;
}

bool DailyController::PrepareStep(const CalendarDate& date) {
  if (Made(date)) return true;
  if (!maker_) {
    if (!BankAvailable()) return false;
    // A file of the bank a step; the last one makes the bank.
    if (!ReadBankFile()) return false;
    return !LoadBank();  // a bank that holds nothing ends the work here
  }
  if (!maker_->PrepareStep(date)) return false;
  Documents(date);
  return true;
}

std::optional<StageTexts> DailyController::Documents(const CalendarDate& date) {
  if (auto it = made_.find(date); it != made_.end()) return it->second;
  if (failed_.count(date)) return std::nullopt;
  if (!LoadBank()) return std::nullopt;
  auto texts = maker_->Documents(date);
  if (!texts) {
    Log::Error("the word bank makes no stage for " + date.ToString());
    failed_.insert(date);
    return std::nullopt;
  }
  made_[date] = *texts;
  return texts;
}

bool DailyController::Open(const CalendarDate& date) {
  auto texts = Documents(date);
  if (!texts) return false;
  activeTexts_ = std::move(*texts);
  active_ = date;
  return true;
}

}  // namespace wb
