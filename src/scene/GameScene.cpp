#include "scene/GameScene.h"

#include "ads/AdsMgr.h"
#include "audio/SoundMgr.h"
#include "persistence/StageController.h"
#include "platform/Host.h"
#include "platform/SaveNotice.h"
#include "platform/UiScaler.h"
#include "play/GameController.h"
#include "scene/AdsScene.h"
#include "scene/Build.h"
#include "scene/PlayScene.h"
#include "scene/ShellScene.h"
#include "shell/screens/ListScreen.h"
#include "shell/screens/PlayScreen.h"
#include "scene/Theme.h"
#include "shell/GameMgr.h"
#include "shell/PopupMgr.h"
#include "shell/ScreenMgr.h"
#include "shell/screens/TitleScreen.h"
#include "ui/CanvasScalerSetter.h"
#include "ui/ReferenceFit.h"
#include "ui/ScreenShoter.h"

namespace wb {
namespace {

using namespace build;

TitleScreen& BuildTitleScreen(SceneObject& screens) {
  SceneObject& screen = Fill(screens, "TitleScreen");
  TitleScreen& title = screen.AddComponent<TitleScreen>();

  // The name in letter blocks, each a rounded tile with a soft shadow.
  const char* letters[] = {"낱", "말", "블", "록"};
  const float tile = 132, gap = 18;
  const float startX = -(4 * tile + 3 * gap) / 2 + tile / 2;
  SceneObject& logo = Node(screen, "Logo", {0.5f, 0.5f}, {0, 170}, {640, 200});
  for (int i = 0; i < 4; ++i) {
    float x = startX + i * (tile + gap);
    float y = (i % 2 == 0) ? 10.f : -10.f;
    SceneObject& shadow = Node(logo, std::string("Shadow") + letters[i], {0.5f, 0.5f}, {x + 4, y - 8}, {tile, tile});
    Panel(shadow, theme::SHADOW, 26);
    SceneObject& block = Node(logo, std::string("Block") + letters[i], {0.5f, 0.5f}, {x, y}, {tile, tile});
    Panel(block, theme::BLOCK_COLORS[i], 26);
    Label(Fill(block, "Letter"), letters[i], 84, Color::White(), TextAlign::MiddleCenter, FontWeight::Bold);
  }
  SceneObject& subtitle = Node(screen, "Subtitle", {0.5f, 0.5f}, {0, 10}, {640, 60});
  Label(subtitle, "가로 세로 낱말 퍼즐", 40, theme::INK, TextAlign::MiddleCenter, FontWeight::Bold);
  SceneObject& stars = Node(screen, "Stars", {0.5f, 0.5f}, {0, -60}, {240, 64});
  for (int i = 0; i < 3; ++i) {
    SceneObject& star = Node(stars, "Star", {0.5f, 0.5f}, {(i - 1) * 76.f, i == 1 ? 8.f : 0.f}, {60, 60});
    Image& picture = star.AddComponent<Image>();
    picture.SetPicture("Icons/star");
    picture.SetTakesHits(false);
  }
  SceneObject& hint = Node(screen, "Hint", {0.5f, 0.5f}, {0, -130}, {640, 50});
  Label(hint, "블록을 끌어다 놓아 낱말을 완성하세요", 28, theme::INK_SOFT);

  SceneObject& tapArea = Fill(screen, "TapArea");
  Image& tapImage = Panel(tapArea, Color::Clear());
  tapImage.SetTakesHits(true);
  Button& tapButton = tapArea.AddComponent<Button>();

  SceneObject& tap = Node(screen, "TapToStart", {0.5f, 0.f}, {0, 260}, {420, 84});
  Panel(tap, theme::ACCENT, 42).SetTakesHits(false);
  Label(Fill(tap, "Label"), "터치하여 시작", 36, Color::White(), TextAlign::MiddleCenter, FontWeight::Bold);

  title.SetViews(&tapButton, &tap.Rect());
  return title;
}

}  // namespace

void ResetGameSingletons() {
  MonoSingleton<GameMgr>::ResetForNewGame();
  MonoSingleton<ScreenMgr>::ResetForNewGame();
  MonoSingleton<PopupMgr>::ResetForNewGame();
  MonoSingleton<SoundMgr>::ResetForNewGame();
  MonoSingleton<AdsMgr>::ResetForNewGame();
  GameController::SetState(GameState::Ready);
  SaveNotice::Reset();
}

void BuildGameScene(Scene& scene, const GameSceneOptions& options) {
  scene.Load([&options](SceneObject& root) {
    SceneObject& canvas = root.AddChild("Canvas");
    canvas.AddComponent<UiScaler>().SetReferenceResolution(theme::REFERENCE_SIZE);
    canvas.AddComponent<CanvasScalerSetter>();
    canvas.AddComponent<ScreenShoter>();  // the digit key 1: a screenshot into the data folder

    SceneObject& background2 = Fill(canvas, "Background2");
    Panel(background2, theme::BACKGROUND).SetTakesHits(false);
    SceneObject& background1 = Fill(canvas, "Background1");
    Panel(background1, theme::BACKGROUND_PLAY).SetTakesHits(false);
    background1.SetActive(false);

    SceneObject& screens = Fill(canvas, "Screens");
    screens.AddComponent<ReferenceFit>().SetBottomRoom(BannerRoom(options.houseAds));  // the banner lies below
    ScreenMgr& screenMgr = screens.AddComponent<ScreenMgr>();
    TitleScreen& title = BuildTitleScreen(screens);
    PlayScreen& play = BuildPlayScreen(screens);
    ListScreen& list = BuildListScreen(screens);
    screenMgr.SetScreens({&title, &list, &play});

    SceneObject& popups = Fill(canvas, "Popups");
    popups.AddComponent<ReferenceFit>().SetBottomRoom(BannerRoom(options.houseAds));
    PopupMgr& popupMgr = popups.AddComponent<PopupMgr>();
    popupMgr.SetPopups(BuildPopups(popups));

    SceneObject& faderObject = Fill(canvas, "Fader");
    Image& fader = Panel(faderObject, theme::FADER);
    faderObject.SetActive(false);
    screenMgr.SetFader(&fader);

    SceneObject& gameObject = canvas.AddChild("GameMgr");
    StageController& stages = gameObject.AddComponent<StageController>();
    stages.LoadBuiltInCatalogue();
    SoundMgr& sounds = canvas.AddChild("SoundMgr").AddComponent<SoundMgr>();
    // Every slot's clip is the built-in sound of the same name.
    for (const std::string& slot : SoundMgr::SlotNames()) sounds.FindSlot(slot)->clip = Device::Audio().LoadClip(slot);
    GameMgr& game = gameObject.AddComponent<GameMgr>();
    AdsMgr& ads = BuildAds(canvas, options.houseAds);
    game.SetViews({&screenMgr, &popupMgr, &background1, &background2, &stages, &sounds, &ads});
  });
}

}  // namespace wb
