#include "ui/FontChanger.h"

#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "ui/Utility.h"

namespace wb {

void FontChanger::Start() {
  if (Utility::GetLanguage() != 2) return;
  if (Text* text = Object().GetComponent<Text>()) text->SetFontName(JAPANESE_FONT);
}

}  // namespace wb
