#pragma once
// Strict readers of the members of the save files: a value of the wrong type or range makes
// the whole file unreadable (it is then kept aside, never silently half-read).
#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace wb::savejson {

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A stage index written as a member name: a decimal 32-bit integer and nothing else.
inline int ParseStageKey(const std::string& key) {
  int value = 0;
  const char* end = key.data() + key.size();
  auto [ptr, ec] = std::from_chars(key.data(), end, value);
  if (key.empty() || ec != std::errc() || ptr != end)
    throw FormatError("member name \"" + key.substr(0, 20) + "\" is not a stage index");
  return value;
}

/// The stage indices a catalogue may come to have. A record of a stage outside them is
/// nothing the game wrote (a hostile file may hold millions): it is left out as damaged
/// input, while records of stages beyond today's catalogue but inside these are kept.
inline constexpr int MAX_STAGE_INDEX = 10'000;
inline bool IsPossibleStage(int stage) { return stage >= 0 && stage <= MAX_STAGE_INDEX; }

template <class Json>
std::int64_t ReadInteger(const Json& value, const std::string& what, std::int64_t min, std::int64_t max) {
  if (!value.is_number_integer()) throw FormatError(what + " is not an integer");
  std::int64_t n = 0;
  if (value.is_number_unsigned()) {
    const auto u = value.template get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(max)) throw FormatError(what + " is out of range");
    n = static_cast<std::int64_t>(u);
  } else {
    n = value.template get<std::int64_t>();
  }
  if (n < min || n > max) throw FormatError(what + " is out of range");
  return n;
}

template <class Json>
int ReadInt(const Json& value, const std::string& what) {
  return static_cast<int>(
      ReadInteger(value, what, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

template <class Json>
bool ReadBool(const Json& value, const std::string& what) {
  if (!value.is_boolean()) throw FormatError(what + " is not true or false");
  return value.template get<bool>();
}

template <class Json>
void RequireObject(const Json& value, const std::string& what) {
  if (!value.is_object()) throw FormatError(what + " is not an object");
}

}  // namespace wb::savejson
