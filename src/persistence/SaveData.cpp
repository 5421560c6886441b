#include "persistence/SaveData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "persistence/SaveJson.h"

namespace wb::savedata {
namespace {

using nlohmann::ordered_json;
// Reading with a float number type makes the parser convert elapsedTime text straight to a
// float (no rounding through double on the way).
using ReadJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;
using namespace savejson;

constexpr int CS_MAX = static_cast<int>(LetterBoardCS::Hint);
constexpr int MODE_MAX = static_cast<int>(GameMode::NonCheck);

ordered_json StatesJson(const std::vector<LetterBoardCS>& states) {
  ordered_json array = ordered_json::array();
  for (LetterBoardCS s : states) array.push_back(static_cast<int>(s));
  return array;
}

ordered_json FitJson(const PuzzleFitData& fit) {
  ordered_json indices = ordered_json::array();
  for (const Index& i : fit.boardIndices) indices.push_back(ordered_json{{"x", i.x}, {"y", i.y}});
  ordered_json record = ordered_json::object();
  record["index"] = fit.index;
  record["boardIndices"] = std::move(indices);
  record["notFitIndex"] = fit.notFitIndex;
  record["boardStates"] = StatesJson(fit.boardStates);
  return record;
}

// nlohmann writes every member but elapsedTime: its float output is not always the
// shortest form, so that one number is written here and put in front.
std::string SnapshotJson(const SaveData& data) {
  ordered_json rest = ordered_json::object();
  rest["gameMode"] = static_cast<int>(data.gameMode);
  if (data.puzzleFitDatas) {
    ordered_json fits = ordered_json::array();
    for (const PuzzleFitData& fit : *data.puzzleFitDatas) fits.push_back(FitJson(fit));
    rest["puzzleFitDatas"] = std::move(fits);
  } else {
    rest["puzzleFitDatas"] = nullptr;
  }
  rest["boardStates"] = data.boardStates ? StatesJson(*data.boardStates) : ordered_json(nullptr);
  std::string tail = rest.dump();  // {"gameMode":...}
  return "{\"elapsedTime\":" + FloatText(data.elapsedTime) + "," + tail.substr(1);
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
  std::string text = "{";
  for (const auto& [stage, data] : table) {
    if (!data) continue;  // the store never holds one; a missing snapshot is simply left out
    if (text.size() > 1) text += ',';
    text += '"' + std::to_string(stage) + "\":" + SnapshotJson(*data);
  }
  text += '}';
  return text;
}

std::optional<SaveTable> FromJson(std::string_view text) {
  const auto root = ReadJson::parse(text);
  if (root.is_null()) return std::nullopt;
  RequireObject(root, "the snapshot table");
  SaveTable table;
  for (const auto& [key, value] : root.items()) {
    const int stage = ParseStageKey(key);
    table[stage] = std::make_shared<SaveData>(ReadSnapshot(value, "snapshot of stage " + key));
  }
  return table;
}

}  // namespace wb::savedata
