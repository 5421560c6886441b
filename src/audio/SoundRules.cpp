#include "audio/SoundRules.h"

#include <algorithm>

namespace wb {
namespace {

// How long the music stays down under the clear's jingle and each star (about their lengths).
constexpr float CLEAR_DUCK = 2.2f, STAR_DUCK = 1.2f, TROPHY_DUCK = 2.0f;
// A run of right answers ends when the player stops for this long.
constexpr float RIGHT_RUN_GAP = 10.f;

const std::vector<SoundRule>& Rules() {
  static const std::vector<SoundRule> rules = [] {
    std::vector<SoundRule> list;
    auto add = [&](SoundRule rule) { list.push_back(std::move(rule)); };
    SoundRule r;
    r = {};
    r.slot = "blockMove", r.takes = 4, r.voices = 2, r.skipsPickUpFrame = true;
    add(r);
    r = {};
    r.slot = "blockSelect", r.takes = 3, r.voices = 2, r.pickUp = true, r.haptic = Haptic::Tap;
    add(r);
    r = {};
    r.slot = "uncheckBlockUp", r.pickUp = true, r.haptic = Haptic::Tap;
    add(r);
    r = {};
    r.slot = "blockFit", r.takes = 4, r.voices = 3, r.haptic = Haptic::Tap;
    add(r);
    r = {};
    r.slot = "checkBlockRight", r.pick = TakePick::Climb, r.runGap = RIGHT_RUN_GAP, r.steps = {0, 2, 4, 7, 9};
    r.resetBy = {"blockRefuse", "uncheckBlockUp", "clear"};
    add(r);
    r = {};
    r.slot = "clearStar", r.pick = TakePick::Climb, r.resetBy = {"clear"}, r.duckSeconds = STAR_DUCK;
    r.steps = {0, 3, 8};  // a chord: E, G, C
    add(r);
    r = {};
    r.slot = "clear", r.duckSeconds = CLEAR_DUCK, r.haptic = Haptic::Pattern;
    add(r);
    r = {};
    r.slot = "clearTrophy", r.duckSeconds = TROPHY_DUCK;
    add(r);
    r = {};
    r.slot = "coinCount", r.takes = 3, r.voices = 3;
    add(r);
    return list;
  }();
  return rules;
}

}  // namespace

const SoundRule& SoundRuleOf(std::string_view slot) {
  const auto& rules = Rules();
  auto it = std::find_if(rules.begin(), rules.end(), [&](const SoundRule& r) { return r.slot == slot; });
  static const SoundRule plain{};
  return it == rules.end() ? plain : *it;
}

std::string TakeName(std::string_view slot, int take) {
  std::string name(slot);
  if (take > 0) name += "-" + std::to_string(take + 1);
  return name;
}

}  // namespace wb
