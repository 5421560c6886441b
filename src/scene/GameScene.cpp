#include "scene/GameScene.h"

#include <algorithm>

#include "ads/AdsMgr.h"
#include "ads/HouseAdBanner.h"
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
#include "scene/Theme.h"
#include "shell/AppInfo.h"
#include "shell/GameMgr.h"
#include "shell/OfferOpener.h"
#include "shell/PopupMgr.h"
#include "shell/ScreenMgr.h"
#include "shell/popups/ClearPopup.h"
#include "shell/screens/ListScreen.h"
#include "shell/screens/MainScreen.h"
#include "shell/screens/PlayScreen.h"
#include "shell/screens/TitleScreen.h"
#include "shell/screens/TrophyScreen.h"
#include "ui/CanvasScalerSetter.h"
#include "ui/ReferenceFit.h"
#include "ui/ScreenShooter.h"

namespace wb {

using namespace build;

void BuildGameScene(Scene& scene, const GameSceneOptions& options) {
  scene.Load([&options](SceneObject& root) {
    // The screen manager sits on the canvas, so its width-or-height rule reaches the scaler
    // that lays out every screen, popup and the banner.
    SceneObject& canvas = root.AddChild("Canvas");
    canvas.AddComponent<UiScaler>().SetReferenceResolution(theme::REFERENCE_SIZE);
    canvas.AddComponent<CanvasScalerSetter>();
    // The digit key 1: a screenshot into the data folder, for developers only; a player's
    // key press must never write files or open anything.
    if (options.developerAids) canvas.AddComponent<ScreenShooter>();
    ScreenMgr& screenMgr = canvas.AddComponent<ScreenMgr>();

    SceneObject& background2 = Fill(canvas, "Background2");
    Panel(background2, theme::BACKGROUND).SetTakesHits(false);
    SceneObject& background1 = Fill(canvas, "Background1");
    Panel(background1, theme::BACKGROUND_PLAY).SetTakesHits(false);
    background1.SetActive(false);

    SceneObject& screens = Fill(canvas, "Screens");
    screens.AddComponent<ReferenceFit>().SetBottomRoom(BannerRoom(options.houseAds));  // the banner lies below
    TitleScreen& title = BuildTitleScreen(screens);
    MainScreen& main = BuildMainScreen(screens);
    ListScreen& list = BuildListScreen(screens);
    TrophyScreen& trophy = BuildTrophyScreen(screens);
    PlayScreen& play = BuildPlayScreen(screens);
    screenMgr.SetScreens({&title, &main, &list, &trophy, &play});

    SceneObject& popups = Fill(canvas, "Popups");
    popups.AddComponent<ReferenceFit>().SetBottomRoom(BannerRoom(options.houseAds));
    PopupMgr& popupMgr = popups.AddComponent<PopupMgr>();
    popupMgr.SetPopups(BuildPopups(popups));
    // The play's header counts a clear's coins up with the clear popup.
    if (auto* clear = popups.GetComponentInChildren<ClearPopup>(true); clear && play.Controller())
      clear->OnCoinsCounted.Add([controller = play.Controller()->Handle<GameController>()](int shown) {
        if (controller) controller->ShowClearCoinsCounted(shown);
      });

    SceneObject& faderObject = Fill(canvas, "Fader");
    Image& fader = Panel(faderObject, theme::FADER);
    faderObject.SetActive(false);
    screenMgr.SetFader(&fader);

    SceneObject& gameObject = canvas.AddChild("GameMgr");
    StageController& stages = gameObject.AddComponent<StageController>();
    stages.LoadBuiltInCatalogue();
    AppInfo& appInfo = gameObject.AddComponent<AppInfo>();
    appInfo.LoadBuiltIn();
    SoundMgr& sounds = canvas.AddChild("SoundMgr").AddComponent<SoundMgr>();
    // Every slot's takes are the built-in sounds of its name ("blockMove", "blockMove-2"...).
    for (const std::string& slot : SoundMgr::SlotNames()) {
      std::vector<const AudioClip*> takes;
      takes.reserve(static_cast<std::size_t>(std::max(SoundRuleOf(slot).takes, 0)));
      for (int take = 0; take < SoundRuleOf(slot).takes; ++take)
        takes.push_back(Device::Audio().LoadClip(TakeName(slot, take)));
      SoundMgr::SetTakes(*sounds.FindSlot(slot), std::move(takes));
    }
    GameMgr& game = gameObject.AddComponent<GameMgr>();
    AdsMgr& ads = BuildAds(canvas, options.houseAds);
    if (auto* banner = canvas.GetComponentInChildren<HouseAdBanner>(true)) banner->SetTapListener(&OfferOpener::Open);
    game.SetViews({&screenMgr, &popupMgr, &background1, &background2, &stages, &sounds, &ads, &appInfo});
  });
}

}  // namespace wb
