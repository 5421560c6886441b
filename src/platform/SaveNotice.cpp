#include "platform/SaveNotice.h"

#include "platform/EngineServices.h"
#include "platform/Log.h"
#include "platform/Toast.h"

namespace wb {
namespace {
bool& Told() { return EngineServices::Current().SaveNoticeGiven(); }
}  // namespace

void SaveNotice::SavesCannotBeKept(const std::string& why) {
  Log::Warning(why);
  if (Told()) return;
  Told() = true;
  Toast::Show(CANNOT_SAVE);
}

void SaveNotice::AnotherGameWrites(const std::string& folder) {
  Log::Warning("another game is using the data folder " + folder +
               "; this one plays on and saves nothing until it starts again on its own");
  Told() = true;
  Toast::Show(ANOTHER_GAME);
}

void SaveNotice::Reset() { Told() = false; }

}  // namespace wb
