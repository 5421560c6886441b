// A description of the running game as JSON, for the browser tests: which screen and popups
// are up, the play state, where the blocks and the board cells are on the canvas (game
// pixels, origin bottom-left), what the board shows, the coin balance the game holds. The
// tests drive the game with real touches and read this to know where to put their fingers
// and what the game made of it.
#include <string>

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include "board/BoardGenerator.h"
#include "board/LetterBoard.h"
#include "pieces/PuzzlePiece.h"
#include "pieces/PuzzlePieceController.h"
#include "platform/Engine.h"
#include "play/GameController.h"
#include "shell/GameMgr.h"
#include "shell/PopupMgr.h"
#include "shell/ScreenMgr.h"
#include "shell/screens/PlayScreen.h"

namespace {

using nlohmann::json;

json Centre(const wb::UiRect& rect) {
  wb::RectF r = rect.WorldRect();
  return {r.x + r.w / 2, r.y + r.h / 2};
}

json Block(const wb::PuzzlePiece& block) {
  json cells = json::array();
  for (const wb::LetterBoard* cell : block.GetLetterBoards())
    cells.push_back({{"centre", Centre(cell->Rect())}, {"answer", {cell->Cell->x, cell->Cell->y}}});
  json at = json::array();
  if (const wb::PuzzleFitData* record = block.GetPuzzleFitData())
    for (const wb::Index& i : record->boardIndices) at.push_back({i.x, i.y});
  return {{"index", block.GetPuzzleFitData() ? block.GetPuzzleFitData()->index : -1},
          {"centre", Centre(block.Rect())},
          {"cells", cells},
          {"record", at}};
}

json Play(wb::ScreenMgr& screens) {
  auto* play = dynamic_cast<wb::PlayScreen*>(screens.GetScreenInfo(wb::ScreenId::Play));
  auto* pieces = play ? play->Object().GetComponentInChildren<wb::PuzzlePieceController>(true) : nullptr;
  if (!pieces) return nullptr;
  json out;
  out["state"] = static_cast<int>(pieces->PlayState());
  out["touch"] = static_cast<int>(pieces->TouchPuzzleState);
  out["tray"] = json::array();
  for (const wb::PuzzlePiece* block : pieces->NotFitPuzzlePieces()) out["tray"].push_back(Block(*block));
  out["fitted"] = json::array();
  for (const wb::PuzzlePiece* block : pieces->FitPuzzlePieces()) out["fitted"].push_back(Block(*block));
  out["held"] = pieces->TouchingBlock() ? Block(*pieces->TouchingBlock()) : json(nullptr);
  out["targets"] = json::array();
  for (const wb::LetterBoard* cell : pieces->HighlightLetterBoards())
    out["targets"].push_back({cell->Cell->x, cell->Cell->y});
  json board = json::array();
  if (wb::BoardGenerator* generator = pieces->Board())
    for (int y = 0; y < wb::BoardGenerator::MAP_HEIGHT; ++y)
      for (int x = 0; x < wb::BoardGenerator::MAP_WIDTH; ++x)
        if (const wb::LetterBoard* cell = generator->GetLetterBoard(x, y))
          board.push_back({{"at", {x, y}},
                           {"centre", Centre(cell->Rect())},
                           {"letter", cell->Letter()},
                           {"state", static_cast<int>(cell->BoardState)},
                           {"changed", static_cast<int>(cell->ChangedState)}});
  out["board"] = board;
  out["cellSize"] = pieces->Board() ? pieces->Board()->ScaledCellSize() : wb::BoardGenerator::DEFAULT_CELL_SIZE;
  return out;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* wb_inspect() {
  static std::string text;
  json out;
  auto* screens = wb::MonoSingleton<wb::ScreenMgr>::Instance();
  auto* popups = wb::MonoSingleton<wb::PopupMgr>::Instance();
  wb::GameScreen* active = screens ? screens->ActiveScreen() : nullptr;
  out["screen"] = active ? wb::ScreenIdName(active->ID()) : "";
  out["fading"] = screens && screens->IsFading();
  out["popups"] = json::array();
  if (popups)
    for (int id = static_cast<int>(wb::PopupId::StageSelect); id <= static_cast<int>(wb::PopupId::DailyCalendar); ++id)
      if (wb::Popup* popup = popups->GetPopupById(static_cast<wb::PopupId>(id)); popup && popup->IsShowing())
        out["popups"].push_back(wb::PopupIdName(static_cast<wb::PopupId>(id)));
  out["play"] = screens && active && active->ID() == wb::ScreenId::Play ? Play(*screens) : json(nullptr);
  auto* game = wb::MonoSingleton<wb::GameMgr>::Instance();
  out["coins"] = game ? game->Coin() : 0;
  text = out.dump();
  return text.c_str();
}

/// Where an object is on the canvas (the centre of its rectangle, game pixels), by a path
/// whose first name is a screen's or popup's root ("SettingPopup/Panel/Sound/Switch"); null
/// when there is no such object or it is not shown.
extern "C" EMSCRIPTEN_KEEPALIVE const char* wb_locate(const char* path) {
  static std::string text;
  std::string p = path ? path : "";
  auto slash = p.find('/');
  wb::Engine* engine = wb::Engine::Current();
  wb::SceneObject* root = engine ? engine->GetScene().FindObject(p.substr(0, slash)) : nullptr;
  wb::SceneObject* found = root && slash != std::string::npos ? root->Find(p.substr(slash + 1)) : root;
  text = found && found->ActiveInHierarchy() ? Centre(found->Rect()).dump() : "null";
  return text.c_str();
}
