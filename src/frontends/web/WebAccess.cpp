// What the page mirrors of the screen for assistive technology (page/access.js): the active
// screen's and open popups' buttons and texts with names a screen reader can say, where each
// lies on the canvas (game pixels, origin bottom-left), and the play screen's state in words:
// the clue, the chosen word and its direction, the stars left on the time bar, the blocks in
// the tray and the board's cells. The page keeps its mirror in step and sends the mirror's
// presses back as taps, through the same input path as a finger.
#include <algorithm>
#include <map>
#include <string>

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include "board/BoardGenerator.h"
#include "board/LetterBoard.h"
#include "model/StageRules.h"
#include "pieces/PuzzlePiece.h"
#include "pieces/PuzzlePieceController.h"
#include "platform/Graphic.h"
#include "platform/SceneObject.h"
#include "platform/Toast.h"
#include "platform/UiWalk.h"
#include "play/GameController.h"
#include "play/HintController.h"
#include "play/TimeProgressBar.h"
#include "shell/GameMgr.h"
#include "shell/PopupMgr.h"
#include "shell/ScreenMgr.h"
#include "shell/screens/PlayScreen.h"

namespace {

using nlohmann::json;

// What each screen is called.
const std::map<wb::ScreenId, std::string> SCREEN_NAMES = {
    {wb::ScreenId::Title, "낱말 블록"}, {wb::ScreenId::Main, "메인 메뉴"}, {wb::ScreenId::List, "단계 목록"},
    {wb::ScreenId::Trophy, "트로피"},   {wb::ScreenId::Play, "게임"},
};
// Buttons that show a picture instead of words.
const std::map<std::string, std::string> PICTURE_BUTTONS = {
    {"Back", "뒤로"},        {"Settings", "설정"}, {"Left", "이전 쪽"},          {"Right", "다음 쪽"},
    {"TapArea", "시작하기"}, {"Undo", "되돌리기"}, {"PreviousMonth", "이전 달"}, {"NextMonth", "다음 달"},
    {"Close", "닫기"},
};

json Rect(const wb::RectF& r) { return {r.x, r.y, r.w, r.h}; }

const wb::SceneObject* Sibling(const wb::SceneObject& o, const std::string& name) {
  return o.Parent() ? o.Parent()->Find(name) : nullptr;
}

std::string TextOf(const wb::SceneObject* o) {
  const wb::Text* text = o ? o->GetComponent<wb::Text>() : nullptr;
  return text ? text->Value() : "";
}

// The first word of a text and the rest ("20 뜻 보기" -> "20", "뜻 보기").
std::pair<std::string, std::string> FirstWord(const std::string& text) {
  auto space = text.find(' ');
  if (space == std::string::npos) return {text, ""};
  return {text.substr(0, space), text.substr(space + 1)};
}

// A stage button of the list: its number, whether it is locked, its stars.
std::string StageButtonName(const wb::SceneObject& face) {
  std::string name = "단계 " + TextOf(Sibling(face, "Number"));
  const wb::SceneObject* lock = Sibling(face, "Lock");
  if (lock && lock->ActiveSelf()) return name + ", 잠김";
  const wb::SceneObject* stars = Sibling(face, "Stars");
  if (stars && stars->ActiveSelf()) {
    int earned = 0;
    for (const auto& slot : stars->Children())
      if (const wb::SceneObject* star = slot->Find("Star"); star && star->ActiveSelf()) ++earned;
    name += ", 별 " + std::to_string(earned) + "개";
  }
  return name;
}

// A day of the calendar: its date in the month, whether it is locked, the stars of its clear.
std::string DayCellName(const wb::SceneObject& face) {
  std::string name = TextOf(Sibling(face, "Number")) + "일";
  const auto* panel = face.GetComponent<wb::Image>();
  if (panel && panel->GetColor().a == 0) name += ", 잠김";
  const wb::SceneObject* first = Sibling(face, "Star0");
  if (first && first->ActiveSelf()) {
    int earned = 0;
    for (const char* slot : {"Star0", "Star1", "Star2"})
      if (const auto* star = Sibling(face, slot); star && star->GetComponent<wb::Image>()->Picture() == "Icons/star")
        ++earned;
    name += ", 별 " + std::to_string(earned) + "개";
  }
  return name;
}

json Item(const wb::UiItem& item) {
  json out = {{"rect", Rect(item.rect)}, {"key", item.name}};
  if (item.kind == wb::UiItem::Kind::Text) {
    out["role"] = "text";
    out["name"] = item.text;
    return out;
  }
  out["role"] = "button";
  out["enabled"] = item.enabled;
  const wb::SceneObject& o = *item.object;
  std::string name = item.text;
  if (item.name == "Coins") {
    name = "코인 " + FirstWord(item.text).first + "개, 코인 더 받기";
  } else if (item.name == "Face") {
    // A face button carries its words beside it, not in it: a menu button's label, a stage's number.
    const std::string parent = o.Parent() ? o.Parent()->Name() : "";
    name = parent == "StageButton"     ? StageButtonName(o)
           : parent.starts_with("Day") ? DayCellName(o)
           : parent == "Calendar"      ? "달력"
                                       : TextOf(Sibling(o, "Label"));
  } else if (item.name == "Switch") {
    // A settings row: the row's label names it; the picture shows whether it is on.
    out["role"] = "switch";
    name = TextOf(Sibling(o, "Label"));
    const auto* picture = o.GetComponent<wb::Image>();
    out["checked"] = !picture || picture->Picture().find("_off") == std::string::npos;
  } else if (item.name == "MeaningHint" || item.name == "BoomHint") {
    auto [price, label] = FirstWord(item.text);
    name = label + ", " + (price == "무료" ? price : price + "코인");
  } else if (auto picture = PICTURE_BUTTONS.find(item.name); picture != PICTURE_BUTTONS.end()) {
    name = picture->second;
  }
  out["name"] = name.empty() ? item.name : name;
  return out;
}

json Items(const wb::SceneObject& root, wb::Vec2 screen, const std::vector<const wb::SceneObject*>& skip = {}) {
  json items = json::array();
  for (const wb::UiItem& item : wb::WalkUi(root, screen, skip)) {
    // The words beside a face button are said with the button.
    if (item.kind == wb::UiItem::Kind::Text && (item.name == "Number" || item.name == "Label") &&
        Sibling(*item.object, "Face"))
      continue;
    items.push_back(Item(item));
  }
  return items;
}

std::string Letters(const std::vector<wb::LetterBoard*>& cells) {
  std::string out;
  for (const wb::LetterBoard* cell : cells) {
    if (!out.empty()) out += ' ';
    std::string letter = cell->Letter();
    out += letter.empty() ? "빈칸" : letter;
  }
  return out;
}

json Block(const wb::PuzzlePiece& block) {
  json cells = json::array();
  for (const wb::LetterBoard* cell : block.GetLetterBoards())
    cells.push_back(
        {{"letter", cell->Letter()}, {"at", {cell->Cell->x, cell->Cell->y}}, {"rect", Rect(cell->Rect().WorldRect())}});
  return {{"index", block.GetPuzzleFitData() ? block.GetPuzzleFitData()->index : -1},
          {"name", Letters(block.GetLetterBoards())},
          {"rect", Rect(block.Rect().WorldRect())},
          {"cells", cells}};
}

json Play(wb::PlayScreen& play) {
  json out;
  auto* hints = play.Object().GetComponentInChildren<wb::HintController>(true);
  auto* time = play.Object().GetComponentInChildren<wb::TimeProgressBar>(true);
  auto* pieces = play.Object().GetComponentInChildren<wb::PuzzlePieceController>(true);
  out["stars"] = time ? time->GetStarCount() : 0;
  out["clue"] = hints ? hints->Hint() : "";
  out["word"] = nullptr;
  if (hints && hints->ClickLetterBoard() && !hints->Hint().empty()) {
    wb::LetterBoard& chosen = *hints->ClickLetterBoard();
    bool across = hints->ShowGaroHint();
    out["word"] = {
        {"direction", across ? "가로" : "세로"},
        {"letters", Letters(across ? hints->GetGaroNeighborBoard(chosen) : hints->GetSeroNeighborBoard(chosen))}};
  }
  // The words finished so far (each is said once as it is finished).
  out["finished"] = json::array();
  if (const wb::GameController* controller = play.Controller()) {
    const wb::model::Stage& stage = controller->CurrentStage();
    for (int i = 0; i < static_cast<int>(stage.words.size()); ++i)
      if (wb::model::WordComplete(stage, i)) out["finished"].push_back(stage.words[static_cast<std::size_t>(i)].answer);
  }
  out["tray"] = json::array();
  out["board"] = json::array();
  if (!pieces) return out;
  for (const wb::PuzzlePiece* block : pieces->NotFitPuzzlePieces()) out["tray"].push_back(Block(*block));
  out["held"] = pieces->TouchingBlock() ? Block(*pieces->TouchingBlock()) : json(nullptr);
  out["columns"] = wb::BoardGenerator::MAP_WIDTH;
  out["rows"] = wb::BoardGenerator::MAP_HEIGHT;
  if (wb::BoardGenerator* board = pieces->Board())
    for (int y = 0; y < wb::BoardGenerator::MAP_HEIGHT; ++y)
      for (int x = 0; x < wb::BoardGenerator::MAP_WIDTH; ++x)
        if (const wb::LetterBoard* cell = board->GetLetterBoard(x, y); cell && cell->Object().ActiveInHierarchy())
          out["board"].push_back(
              {{"at", {x, y}}, {"letter", cell->Letter()}, {"rect", Rect(cell->Rect().WorldRect())}});
  return out;
}

// The showing popups, the one on top last.
std::vector<wb::Popup*> ShowingPopups(wb::PopupMgr& popups) {
  std::vector<wb::Popup*> showing;
  for (int id = static_cast<int>(wb::PopupId::StageSelect); id <= static_cast<int>(wb::PopupId::DailyCalendar); ++id)
    if (wb::Popup* popup = popups.GetPopupById(static_cast<wb::PopupId>(id)); popup && popup->IsShowing())
      showing.push_back(popup);
  std::stable_sort(showing.begin(), showing.end(),
                   [](wb::Popup* a, wb::Popup* b) { return a->Object().SiblingIndex() < b->Object().SiblingIndex(); });
  return showing;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* wb_describe() {
  static std::string text;
  json out;
  auto* screens = wb::MonoSingleton<wb::ScreenMgr>::Instance();
  auto* popups = wb::MonoSingleton<wb::PopupMgr>::Instance();
  wb::GameScreen* active = screens ? screens->ActiveScreen() : nullptr;
  wb::Engine* engine = wb::Engine::Current();
  wb::Vec2 size = engine ? engine->GetScene().ScreenSize() : wb::Vec2{};
  out["size"] = {size.x, size.y};
  out["busy"] = !active || (screens && screens->IsFading());
  out["screen"] = nullptr;
  if (active) {
    auto name = SCREEN_NAMES.find(active->ID());
    json screen = {{"id", wb::ScreenIdName(active->ID())}, {"name", name != SCREEN_NAMES.end() ? name->second : ""}};
    std::vector<const wb::SceneObject*> described;
    if (auto* play = dynamic_cast<wb::PlayScreen*>(active)) {
      // The board and the tray are said in words of their own.
      for (const char* part : {"Board", "Tray", "BigClue", "TimeBar", "Clue"})
        if (const wb::SceneObject* o = play->Object().Find(part)) described.push_back(o);
      screen["play"] = Play(*play);
      if (const wb::SceneObject* clue = play->Object().Find("Clue"))
        screen["clueItems"] = Items(*clue, size, {clue->Find("ClueView")});
    }
    screen["items"] = Items(active->Object(), size, described);
    out["screen"] = screen;
  }
  out["popups"] = json::array();
  if (popups)
    for (wb::Popup* popup : ShowingPopups(*popups))
      out["popups"].push_back({{"id", wb::PopupIdName(popup->ID())}, {"items", Items(popup->Object(), size)}});
  // An advertising card lies above every popup while it shows, and takes every press: the
  // top layer, so that its close button can be reached in words too.
  if (engine)
    for (const char* card : {"InterstitialCard", "RewardedCard"})
      if (const wb::SceneObject* o = engine->GetScene().FindObject(card); o && o->ActiveInHierarchy())
        out["popups"].push_back({{"id", card}, {"items", Items(*o, size)}});
  out["toast"] = wb::Toast::Current();
  auto* game = wb::MonoSingleton<wb::GameMgr>::Instance();
  out["coins"] = game ? game->Coin() : 0;
  text = out.dump();
  return text.c_str();
}
