#include "platform/SaveNotice.h"

#include "platform/Log.h"
#include "platform/Toast.h"

namespace wb {
namespace {
bool& Told() {
  static bool told = false;
  return told;
}
}  // namespace

void SaveNotice::SavesCannotBeKept(const std::string& why) {
  Log::Warning(why);
  if (Told()) return;
  Told() = true;
  Toast::Show(CANNOT_SAVE);
}

void SaveNotice::Reset() { Told() = false; }

}  // namespace wb
