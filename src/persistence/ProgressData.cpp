#include "persistence/ProgressData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "persistence/SaveJson.h"

namespace wb {
namespace {

using savejson::FormatError;

// Reads the progress table as the parser goes, without building a document: the records
// reach the table in file order, each in constant time.
class ProgressReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::optional<ProgressTable> table;
  int impossible = 0;  // records of stages no catalogue can have, left out

  bool null() override { return Scalar(Kind::Null); }
  bool boolean(bool value) override {
    if (Member() == "completed") record_.completed = value;
    else if (Member() == "checkMode") record_.checkMode = value;
    return Scalar(Kind::Bool);
  }
  bool number_integer(number_integer_t value) override { return Integer(value, false); }
  bool number_unsigned(number_unsigned_t value) override {
    return Integer(value > static_cast<number_unsigned_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(value),
                   value > static_cast<number_unsigned_t>(INT64_MAX));
  }
  bool number_float(number_float_t, const string_t&) override { return Scalar(Kind::Fraction); }
  bool string(string_t&) override { return Scalar(Kind::String); }
  bool binary(binary_t&) override { return Scalar(Kind::String); }

  bool start_object(std::size_t) override {
    if (skipping_ > 0 || (depth_ == 2 && !IsKnown())) return Skip(+1);
    if (depth_ == 0) table.emplace();
    else if (depth_ == 1) record_ = ProgressData::BasicProgressData();
    else Wrong(Kind::Object);
    ++depth_;
    return true;
  }
  bool key(string_t& name) override {
    if (skipping_ > 0) return true;
    if (depth_ == 1) {
      stage_ = savejson::ParseStageKey(name);
      stageName_ = name;
    } else {
      member_ = name;
    }
    return true;
  }
  bool end_object() override {
    if (skipping_ > 0) return Skip(-1);
    --depth_;
    if (depth_ == 1) {
      if (savejson::IsPossibleStage(stage_)) table->Set(stage_, record_);
      else ++impossible;
    }
    member_.clear();
    return true;
  }
  bool start_array(std::size_t) override {
    if (skipping_ > 0 || (depth_ == 2 && !IsKnown())) return Skip(+1);
    Wrong(Kind::Array);
    return false;
  }
  bool end_array() override { return Skip(-1); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
    throw FormatError(error.what());
  }

 private:
  enum class Kind { Null, Bool, Integer, Fraction, String, Object, Array };

  const std::string& Member() const {
    static const std::string none;
    return skipping_ == 0 && depth_ == 2 ? member_ : none;
  }
  bool IsKnown() const { return member_ == "completed" || member_ == "checkMode" || member_ == "star"; }
  bool Skip(int step) {
    skipping_ += step;
    return true;
  }

  bool Integer(std::int64_t value, bool beyond) {
    if (Member() == "star") {
      if (beyond || value < INT32_MIN || value > INT32_MAX) throw FormatError(Where() + " \"star\" is out of range");
      // A count beyond the stars there are is brought into range rather than costing the
      // player the whole file: the clear itself still counts.
      record_.star = static_cast<int>(std::clamp<std::int64_t>(value, 0, ProgressData::MAX_STAR));
    }
    return Scalar(Kind::Integer);
  }

  // A value that is not an object or an array: right only where its member wants one.
  bool Scalar(Kind kind) {
    if (skipping_ > 0) return true;
    if (depth_ == 0) {
      if (kind != Kind::Null) Wrong(kind);
      return true;  // the literal null: no table
    }
    if (depth_ == 1) Wrong(kind);
    const std::string& m = member_;
    if ((m == "completed" || m == "checkMode") && kind != Kind::Bool) Wrong(kind);
    if (m == "star" && kind != Kind::Integer) Wrong(kind);
    return true;
  }

  std::string Where() const { return "progress of stage " + stageName_; }
  [[noreturn]] void Wrong(Kind) const {
    if (depth_ == 0) throw FormatError("the progress table is not an object");
    if (depth_ == 1) throw FormatError(Where() + " is not an object");
    if (member_ == "star") throw FormatError(Where() + " \"star\" is not an integer");
    throw FormatError(Where() + " \"" + member_ + "\" is not true or false");
  }

  int depth_ = 0;     // 1 inside the table, 2 inside a record
  int skipping_ = 0;  // nesting inside a member this reader does not know
  int stage_ = 0;
  std::string stageName_;
  std::string member_;
  ProgressData record_;
};

}  // namespace

ProgressData BestRecord(const ProgressData& kept, const ProgressData& clear) {
  if (!kept.completed) return clear;
  if (!clear.completed) return kept;
  return ProgressData(true, kept.checkMode && clear.checkMode, std::max(kept.star, clear.star));
}

const ProgressData* ProgressTable::Find(int stage) const {
  auto it = positions_.find(stage);
  return it == positions_.end() ? nullptr : &entries_[it->second].second;
}

void ProgressTable::Set(int stage, const ProgressData& data) {
  auto [it, added] = positions_.try_emplace(stage, entries_.size());
  if (added) entries_.emplace_back(stage, data);
  else entries_[it->second].second = data;
}

std::string ProgressTable::ToJson() const {
  std::string text;
  text.reserve(2 + entries_.size() * 56);
  text += '{';
  for (const auto& [stage, data] : entries_) {
    if (text.size() > 1) text += ',';
    text += '"';
    text += std::to_string(stage);
    text += R"(":{"completed":)";
    text += data.completed ? "true" : "false";
    text += R"(,"checkMode":)";
    text += data.checkMode ? "true" : "false";
    text += R"(,"star":)";
    text += std::to_string(data.star);
    text += '}';
  }
  text += '}';
  return text;
}

std::optional<ProgressTable> ProgressTable::FromJson(std::string_view text, int* leftOut) {
  ProgressReader reader;
  nlohmann::json::sax_parse(text, &reader);
  if (leftOut) *leftOut = reader.impossible;
  return std::move(reader.table);
}

}  // namespace wb
