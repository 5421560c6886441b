// The stage of a date as the browser build makes it, for the test that holds it against the
// desktop's (stagegen daily): the same word bank and generator must give the same documents,
// byte for byte, whatever standard library and mathematics library each was built with.
#include <string>

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include "persistence/DailyController.h"
#include "shell/GameMgr.h"

/// {"map": ..., "pieces": ...} for the date (YYYY-MM-DD), or {"error": ...}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* wb_daily_documents(const char* date) {
  static std::string text;
  nlohmann::json out;
  std::string problem;
  auto day = wb::CalendarDate::Parse(date ? date : "", &problem);
  wb::GameMgr* game = wb::MonoSingleton<wb::GameMgr>::Instance();
  wb::DailyController* daily = game ? game->Daily() : nullptr;
  if (!day) {
    out["error"] = problem;
  } else if (!daily) {
    out["error"] = "no game is running";
  } else if (auto texts = daily->Documents(*day)) {
    out["map"] = texts->map;
    out["pieces"] = texts->pieces;
  } else {
    out["error"] = wb::DailyController::BankAvailable() ? "the word bank makes no stage" : "no word bank yet";
  }
  text = out.dump();
  return text.c_str();
}
