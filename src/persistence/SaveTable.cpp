#include "persistence/SaveTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

#include "persistence/SaveJson.h"
#include "platform/Log.h"

namespace wb::savedata {
namespace {

// Reading with a float number type makes the parser convert elapsedTime text straight to a
// float (no rounding through double on the way).
using ReadJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;
using namespace savejson;

constexpr int CS_MAX = static_cast<int>(LetterBoardCS::Hint);
constexpr int MODE_MAX = static_cast<int>(GameMode::NonCheck);

// The table is written straight to text, member by member, without building a document:
// a store happens on every save and must cost little more than the write itself.
void AppendInt(std::string& text, long long value) {
  if (value >= 0 && value <= 9) {  // cell states, modes and most coordinates
    text += static_cast<char>('0' + value);
    return;
  }
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  text.append(buffer, end);
}

void AppendStates(std::string& text, const std::vector<LetterBoardCS>& states) {
  if (states.empty()) {
    text += "[]";
    return;
  }
  // "[s,s,...,s]": every state is one digit.
  const std::size_t start = text.size();
  text.resize(start + 2 * states.size() + 1, ',');
  char* out = text.data() + start;
  out[0] = '[';
  for (std::size_t i = 0; i < states.size(); ++i) out[1 + 2 * i] = static_cast<char>('0' + static_cast<int>(states[i]));
  out[2 * states.size()] = ']';
}

void AppendIndices(std::string& text, const std::vector<Index>& indices) {
  text += '[';
  for (std::size_t k = 0; k < indices.size(); ++k) {
    text += k ? R"(,{"x":)" : R"({"x":)";
    AppendInt(text, indices[k].x);
    text += R"(,"y":)";
    AppendInt(text, indices[k].y);
    text += '}';
  }
  text += ']';
}

void AppendFit(std::string& text, const PuzzleFitData& fit) {
  text += R"({"index":)";
  AppendInt(text, fit.index);
  text += R"(,"boardIndices":)";
  AppendIndices(text, fit.boardIndices);
  text += R"(,"notFitIndex":)";
  AppendInt(text, fit.notFitIndex);
  text += R"(,"boardStates":)";
  AppendStates(text, fit.boardStates);
  text += '}';
}

void AppendSnapshot(std::string& text, const SaveData& data) {
  text += R"({"elapsedTime":)";
  text += FloatText(data.elapsedTime);
  text += R"(,"gameMode":)";
  AppendInt(text, static_cast<int>(data.gameMode));
  text += R"(,"puzzleFitDatas":)";
  if (data.puzzleFitDatas) {
    text += '[';
    for (std::size_t i = 0; i < data.puzzleFitDatas->size(); ++i) {
      if (i) text += ',';
      AppendFit(text, (*data.puzzleFitDatas)[i]);
    }
    text += ']';
  } else {
    text += "null";
  }
  text += R"(,"boardStates":)";
  if (data.boardStates) AppendStates(text, *data.boardStates);
  else text += "null";
  // Only a stage with moves to take back has the member, so other snapshots read and write
  // exactly as they did before it existed.
  if (data.undoSteps && !data.undoSteps->empty()) {
    text += R"(,"undoSteps":[)";
    for (std::size_t i = 0; i < data.undoSteps->size(); ++i) {
      const UndoStep& step = (*data.undoSteps)[i];
      text += i ? R"(,{"block":)" : R"({"block":)";
      AppendInt(text, step.block);
      text += R"(,"place":)";
      AppendIndices(text, step.place);
      text += '}';
    }
    text += ']';
  }
  text += '}';
}

std::vector<LetterBoardCS> ReadStates(const ReadJson& value, const std::string& what) {
  if (!value.is_array()) throw FormatError(what + " is not an array");
  std::vector<LetterBoardCS> states;
  states.reserve(value.size());
  for (const auto& v : value) states.push_back(static_cast<LetterBoardCS>(ReadInteger(v, what + " entry", 0, CS_MAX)));
  return states;
}

Index ReadIndex(const ReadJson& value, const std::string& what) {
  RequireObject(value, what);
  Index index;
  if (auto m = value.find("x"); m != value.end()) index.x = ReadInt(*m, what + " \"x\"");
  if (auto m = value.find("y"); m != value.end()) index.y = ReadInt(*m, what + " \"y\"");
  return index;
}

PuzzleFitData ReadFit(const ReadJson& value, const std::string& what) {
  RequireObject(value, what);
  PuzzleFitData fit;
  if (auto m = value.find("index"); m != value.end()) fit.index = ReadInt(*m, what + " \"index\"");
  if (auto m = value.find("boardIndices"); m != value.end() && !m->is_null()) {
    if (!m->is_array()) throw FormatError(what + " \"boardIndices\" is not an array");
    for (const auto& v : *m) fit.boardIndices.push_back(ReadIndex(v, what + " board index"));
  }
  if (auto m = value.find("notFitIndex"); m != value.end()) fit.notFitIndex = ReadInt(*m, what + " \"notFitIndex\"");
  if (auto m = value.find("boardStates"); m != value.end() && !m->is_null())
    fit.boardStates = ReadStates(*m, what + " \"boardStates\"");
  return fit;
}

// The moves to take back are a convenience: a history that cannot be read is dropped (the
// stage itself still loads), never a reason to set the whole file aside.
std::optional<std::vector<UndoStep>> ReadUndoSteps(const ReadJson& value, const std::string& what) {
  try {
    if (!value.is_array()) throw FormatError("not an array");
    std::vector<UndoStep> steps;
    steps.reserve(value.size());
    for (const auto& v : value) {
      RequireObject(v, "a move");
      UndoStep step;
      if (auto m = v.find("block"); m != v.end()) step.block = ReadInt(*m, "a move's block");
      auto place = v.find("place");
      if (place == v.end() || !place->is_array()) throw FormatError("a move without its place");
      for (const auto& at : *place) step.place.push_back(ReadIndex(at, "a move's cell"));
      steps.push_back(std::move(step));
    }
    return steps;
  } catch (const std::exception& e) {
    Log::Warning(what + ": its moves cannot be read (" + e.what() + "); they can no longer be taken back");
    return std::nullopt;
  }
}

SaveData ReadSnapshot(const ReadJson& value, const std::string& what) {
  RequireObject(value, what);
  SaveData data;
  if (auto m = value.find("elapsedTime"); m != value.end()) {
    if (!m->is_number()) throw FormatError(what + " \"elapsedTime\" is not a number");
    data.elapsedTime = m->get<float>();
    if (!std::isfinite(data.elapsedTime)) throw FormatError(what + " \"elapsedTime\" is out of range");
  }
  if (auto m = value.find("gameMode"); m != value.end())
    data.gameMode = static_cast<GameMode>(ReadInteger(*m, what + " \"gameMode\"", 0, MODE_MAX));
  if (auto m = value.find("puzzleFitDatas"); m != value.end() && !m->is_null()) {
    if (!m->is_array()) throw FormatError(what + " \"puzzleFitDatas\" is not an array");
    std::vector<PuzzleFitData> fits;
    fits.reserve(m->size());
    for (const auto& v : *m) fits.push_back(ReadFit(v, what + " placement record " + std::to_string(fits.size())));
    data.puzzleFitDatas = std::move(fits);
  }
  if (auto m = value.find("boardStates"); m != value.end() && !m->is_null())
    data.boardStates = ReadStates(*m, what + " \"boardStates\"");
  if (auto m = value.find("undoSteps"); m != value.end() && !m->is_null()) data.undoSteps = ReadUndoSteps(*m, what);
  return data;
}

// JSON has no NaN or infinity; an impossible time must still leave a readable file.
float Representable(float value) {
  if (std::isnan(value)) return 0.0f;
  if (std::isinf(value)) return std::copysign(std::numeric_limits<float>::max(), value);
  return value;
}

std::string WithPointOrExponent(std::string text) {
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

}  // namespace

std::string FloatText(float value) {
#if defined(__cpp_lib_to_chars)
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, Representable(value));
  return WithPointOrExponent(std::string(buffer, end));
#else
  return FloatTextByPrintf(value);
#endif
}

std::string FloatTextByPrintf(float value) {
  value = Representable(value);
  char buffer[48];
  // The fewest significant digits that read back to the same float (9 always do).
  int digits = 1;
  for (; digits < std::numeric_limits<float>::max_digits10; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value) break;
  }
  std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
  const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
  // Plain notation for everyday magnitudes, enough digits to show the whole part.
  if (exponent >= -4 && exponent < 16)
    std::snprintf(buffer, sizeof buffer, "%.*g", std::max(digits, exponent + 1), static_cast<double>(value));
  return WithPointOrExponent(buffer);
}

std::string ToJson(const SaveTable& table) {
  std::string text;
  text.reserve(64 + table.size() * 2048);
  text += '{';
  for (const auto& [stage, data] : table) {
    if (!data) continue;  // the store never holds one; a missing snapshot is simply left out
    if (text.size() > 1) text += ',';
    text += '"';
    AppendInt(text, stage);
    text += "\":";
    AppendSnapshot(text, *data);
  }
  text += '}';
  return text;
}

void AppendSnapshotJson(std::string& text, const SaveData& data) { AppendSnapshot(text, data); }

SaveData SnapshotFromJson(std::string_view text, const std::string& what) {
  return ReadSnapshot(ReadJson::parse(text), what);
}

namespace {
// A plain scan of the table's text for the extent of each member; the JSON reader checks what
// is inside a snapshot when it is read.
class TableScanner {
 public:
  explicit TableScanner(std::string_view text) : text_(text) {}

  std::optional<std::map<int, std::string>> Members(int* leftOut) {
    std::map<int, std::string> members;
    int outside = 0;
    SkipSpace();
    if (text_.substr(at_, 4) == "null") {
      at_ += 4;
      ExpectEnd();
      return std::nullopt;
    }
    Expect('{');
    SkipSpace();
    if (Peek() == '}') {
      ++at_;
    } else {
      for (;;) {
        SkipSpace();
        const std::string key = String();
        SkipSpace();
        Expect(':');
        SkipSpace();
        const std::size_t start = at_;
        SkipValue();
        if (at_ == start) Fail("a member without a value");
        const int stage = ParseStageKey(key);
        if (IsPossibleStage(stage)) members.insert_or_assign(stage, std::string(text_.substr(start, at_ - start)));
        else ++outside;
        SkipSpace();
        if (Peek() == ',') {
          ++at_;
          continue;
        }
        Expect('}');
        break;
      }
    }
    ExpectEnd();
    if (leftOut) *leftOut = outside;
    return members;
  }

 private:
  [[noreturn]] void Fail(const char* what) const {
    throw FormatError(std::string("the snapshot table is not a JSON object of snapshots (") + what + " at byte " +
                      std::to_string(at_) + ")");
  }
  char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  void SkipSpace() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }
  void Expect(char c) {
    if (Peek() != c) Fail("an unexpected character");
    ++at_;
  }
  void ExpectEnd() {
    SkipSpace();
    if (at_ != text_.size()) Fail("text after the table");
  }
  // A string's raw content, its escapes left as they are (stage keys have none).
  std::string String() {
    Expect('"');
    const std::size_t start = at_;
    for (; at_ < text_.size() && text_[at_] != '"'; ++at_)
      if (text_[at_] == '\\') ++at_;
    if (at_ >= text_.size()) Fail("an unfinished string");
    return std::string(text_.substr(start, at_++ - start));
  }
  void SkipValue() {
    int depth = 0;
    for (; at_ < text_.size(); ++at_) {
      const char c = text_[at_];
      if (c == '"') {
        String();
        --at_;
      } else if (c == '{' || c == '[') {
        ++depth;
      } else if (c == '}' || c == ']') {
        if (depth == 0) return;  // the end of the table: the value before it is whole
        if (--depth == 0) {
          ++at_;
          return;
        }
      } else if (c == ',' && depth == 0) {
        return;
      }
    }
    if (depth > 0) Fail("an unfinished snapshot");
  }

  std::string_view text_;
  std::size_t at_ = 0;
};
}  // namespace

std::optional<std::map<int, std::string>> SplitTable(std::string_view text, int* leftOut) {
  return TableScanner(text).Members(leftOut);
}

std::optional<SaveTable> FromJson(std::string_view text, int* leftOut) {
  const auto root = ReadJson::parse(text);
  if (root.is_null()) return std::nullopt;
  RequireObject(root, "the snapshot table");
  SaveTable table;
  if (leftOut) *leftOut = 0;
  for (const auto& [key, value] : root.items()) {
    const int stage = ParseStageKey(key);
    if (!IsPossibleStage(stage)) {
      if (leftOut) ++*leftOut;
      continue;
    }
    table[stage] = std::make_shared<SaveData>(ReadSnapshot(value, "snapshot of stage " + key));
  }
  return table;
}

}  // namespace wb::savedata
