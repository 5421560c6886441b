#include "scene/AdsScene.h"

#include "ads/AdsMgr.h"
#include "ads/HouseAdBanner.h"
#include "ads/HouseAdCard.h"
#include "ads/HouseAdService.h"
#include "platform/InputGroup.h"
#include "scene/Build.h"
#include "scene/Theme.h"

namespace wb {
namespace {

using namespace build;

constexpr Color TAG = theme::TAG;
constexpr Color TRACK = theme::SOFT;

// A small rounded pill with a word in it: says that what the player sees is a recommendation.
void Tag(SceneObject& parent, Vec2 anchor, Vec2 position) {
  SceneObject& tag = Node(parent, "Tag", anchor, position, {92, 40});
  Panel(tag, TAG, 20).SetTakesHits(false);
  Label(Fill(tag, "Label"), "추천", 24, Color::White(), TextAlign::MiddleCenter, FontWeight::Bold);
}

HouseAdBanner& BuildBanner(SceneObject& layer) {
  SceneObject& strip = layer.AddChild("Banner");
  strip.Rect().anchorMin = {0, 0};
  strip.Rect().anchorMax = {1, 0};
  strip.Rect().pivot = {0.5f, 0};
  strip.Rect().anchoredPosition = {0, 0};
  strip.Rect().sizeDelta = {0, HouseAdBanner::HEIGHT};
  Panel(strip, theme::PANEL);  // takes the presses that land on it: nothing lies beneath
  Button& tap = strip.AddComponent<Button>();
  SceneObject& edge = strip.AddChild("Edge");
  edge.Rect().anchorMin = {0, 1};
  edge.Rect().anchorMax = {1, 1};
  edge.Rect().pivot = {0.5f, 1};
  edge.Rect().sizeDelta = {0, 3};
  Panel(edge, TRACK).SetTakesHits(false);

  SceneObject& content = Fill(strip, "Content");
  InputGroup& group = content.AddComponent<InputGroup>();
  Image& icon = Centered(content, "Icon", {0, 0.5f}, {64, 0}, {76, 76}).AddComponent<Image>();
  icon.SetTakesHits(false);
  Text& line = Label(Node(content, "Line", {0, 0.5f}, {118, 0}, {470, 80}), "", 28, theme::INK, TextAlign::MiddleLeft,
                     FontWeight::Bold);
  line.SetShrinkToFit(true, 20);
  Tag(content, {1, 0.5f}, {-24, 0});

  HouseAdBanner& banner = strip.AddComponent<HouseAdBanner>();
  banner.SetViews({&group, &icon, &line});
  tap.AddListener([&banner] { banner.OnBannerClick(); });
  strip.SetActive(false);
  return banner;
}

HouseAdCard& BuildCard(SceneObject& layer, const std::string& name, HouseAdCard::Kind kind) {
  const bool rewarded = kind == HouseAdCard::Kind::Rewarded;
  SceneObject& root = Fill(layer, name);
  HouseAdCard::Views v;
  v.group = &root.AddComponent<InputGroup>();
  Panel(Fill(root, "Backdrop"), theme::AD_BACKDROP);  // covers the game: every press stops here

  SceneObject& panel = Centered(root, "Panel", {0.5f, 0.5f}, {0, 0}, {640, rewarded ? 1040.f : 900.f});
  Panel(panel, theme::BACKGROUND, 40);
  Tag(panel, {0, 1}, {32, -28});
  v.art = &Centered(panel, "Art", {0.5f, 1}, {0, -250}, {560, 350}).AddComponent<Image>();
  v.art->SetPreserveAspect(true);
  v.art->SetTakesHits(false);
  v.title = &Label(Centered(panel, "Title", {0.5f, 1}, {0, -470}, {580, 64}), "", 44, theme::INK,
                   TextAlign::MiddleCenter, FontWeight::Bold);
  v.title->SetShrinkToFit(true, 30);
  v.body = &Label(Centered(panel, "Body", {0.5f, 1}, {0, -580}, {560, 130}), "", 30, theme::INK_SOFT);
  v.body->SetWrap(true);
  v.body->SetLineSpacing(1.15f);

  if (rewarded) {
    SceneObject& track = Centered(panel, "Track", {0.5f, 0}, {0, 300}, {520, 26});
    Panel(track, TRACK, 13).SetTakesHits(false);
    SceneObject& fill = Node(track, "Fill", {0, 0.5f}, {0, 0}, {520, 26});
    v.progress = &Panel(fill, theme::ACCENT, 13);
    v.progress->SetTakesHits(false);
    v.status = &Label(Centered(panel, "Status", {0.5f, 0}, {0, 360}, {560, 56}), "", 34, theme::ACCENT_DARK,
                      TextAlign::MiddleCenter, FontWeight::Bold);
    v.note = &Label(Centered(panel, "Note", {0.5f, 0}, {0, 240}, {560, 44}), "지금 닫으면 보상을 받을 수 없어요", 26,
                    theme::INK_SOFT);
  }
  Button& close = TextButton(panel, "Close", {0.5f, 0}, {0, 64}, {440, 96}, "닫기", theme::ACCENT, Color::White());
  v.close = &close;
  v.closeLabel = close.Object().Find("Label")->GetComponent<Text>();
  v.closeLabel->SetShrinkToFit(true, 24);

  HouseAdCard& card = root.AddComponent<HouseAdCard>();
  card.SetViews(kind, v);
  root.SetActive(false);
  return card;
}

}  // namespace

float BannerRoom(bool houseAds) { return houseAds ? HouseAdBanner::HEIGHT : 0; }

AdsMgr& BuildAds(SceneObject& canvas, bool houseAds) {
  SceneObject& layer = Fill(canvas, "Ads");
  AdsMgr& ads = layer.AddComponent<AdsMgr>();
  if (!houseAds) return ads;  // the manager falls back on a service with nothing ready
  HouseAdService& service = layer.AddComponent<HouseAdService>();
  HouseAdService::Views views;
  views.banner = &BuildBanner(layer);
  views.interstitial = &BuildCard(layer, "InterstitialCard", HouseAdCard::Kind::Interstitial);
  views.rewarded = &BuildCard(layer, "RewardedCard", HouseAdCard::Kind::Rewarded);
  service.SetViews(views);
  ads.SetService(&service);
  return ads;
}

}  // namespace wb
