#include "shell/popups/DictionaryPopup.h"

#include "audio/SoundMgr.h"
#include "content/MapDocumentReader.h"
#include "content/StageDocumentError.h"
#include "persistence/StageController.h"
#include "platform/Layout.h"
#include "platform/Log.h"
#include "shell/GameMgr.h"

namespace wb {

void DictionaryItem::SetUp(const std::string& name, const std::string& info) {
  if (nameText_) nameText_->SetText(name);
  if (!infoText_) return;
  infoText_->SetText(info);
  float h = infoText_->PreferredHeight();
  float y = infoText_->Object().Rect().anchoredPosition.y;
  Rect().sizeDelta = {0, h - y};
}

void DictionaryPopup::SetViews(const Views& views) {
  views_ = views;
  if (views.closeButton) views.closeButton->AddListener([this] { OnCloseButtonClick(); });
}

void DictionaryPopup::OnShowing(const ObjectArray*) {
  if (views_.content) views_.content->anchoredPosition = {0, 0};
  ClearItem();
  CreateItem();
  SoundMgr::Play("popupOpen");
}

void DictionaryPopup::ClearItem() {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it)
    if (SceneObject* row = it->Get()) row->Destroy();
  items_.clear();
}

void DictionaryPopup::CreateItem() {
  GameMgr* game = MonoSingleton<GameMgr>::Instance();
  StageController* stages = game ? game->GetStageController() : nullptr;
  if (!stages || !views_.content || !views_.dictionaryItemPrefab) return;
  TextResource document = stages->GetActiveMapData();
  std::vector<MapData> words;
  try {
    words = MapDocumentReader::Read(document.text, document.name);
  } catch (const StageDocumentError& e) {
    // The board has said so already; the list stays empty.
    Log::Warning(e.what());
  }
  for (const MapData& word : words) {
    SceneObject& row = GetScene().Instantiate(views_.dictionaryItemPrefab, views_.content->Object());
    if (auto* item = row.GetComponent<DictionaryItem>()) item->SetUp(word.answer, word.ask);
    items_.push_back(row.Handle());
  }
  if (auto* stack = views_.content->Object().GetComponent<VerticalStack>()) stack->Layout();
}

void DictionaryPopup::OnCloseButtonClick() {
  SoundMgr::Play("button1");
  HideWith(nullptr);
}

}  // namespace wb
