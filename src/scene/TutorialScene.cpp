#include "scene/TutorialScene.h"

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/InputGroup.h"
#include "play/TutorialController.h"
#include "scene/Build.h"
#include "scene/Theme.h"
#include "ui/LoopMotion.h"

namespace wb {
namespace {

using namespace build;

enum class Gesture { None, DragUp, TapBoom, TapBoard, TapMeaning };

struct PageText {
  const char* title;
  const char* body;
  bool nextButton;  // pages without one wait for the action they ask for
  Gesture gesture;
  const char* picture;
};

// Page 2, 3, 5, 6 and 7 wait for the action they describe.
const PageText PAGES[] = {
    {"낱말 블록에 오신 걸 환영해요!", "가로 세로 낱말을 블록으로 채우는 퍼즐이에요.", true, Gesture::None,
     "Icons/blocks"},
    {"빈칸과 블록", "판의 빈칸은 낱말 자리예요. 아래 블록이 그 글자들이에요.", true, Gesture::None, "Icons/grid"},
    {"블록 놓기", "블록을 누른 채 위로 끌어 올려 제자리에 놓아 보세요.", false, Gesture::DragUp, "Icons/blocks"},
    {"폭탄 힌트", "폭탄을 누르면 낱말이 아닌 칸 다섯 개가 사라져요.", false, Gesture::TapBoom, "Icons/bomb"},
    {"힌트는 코인으로", "힌트는 하나에 20코인, 첫 단계에서는 무료예요.", true, Gesture::None, "Icons/coin"},
    {"낱말 고르기", "글자가 있는 칸을 눌러 보세요. 그 칸의 낱말이 골라져요.", false, Gesture::TapBoard, "Icons/grid"},
    {"뜻 보기", "'뜻 보기'를 누르면 고른 낱말의 뜻이 나와요. 여기서는 무료예요.", false, Gesture::TapMeaning,
     "Icons/bulb"},
    {"마저 채우기", "남은 블록도 하나씩 제자리에 놓아 보세요.", false, Gesture::DragUp, "Icons/blocks"},
    {"별 세 개에 도전!", "시간 막대가 줄면 별이 하나씩 꺼져요. 빨리 풀수록 좋아요!", true, Gesture::None, "Icons/star"},
};

void AddHand(SceneObject& page, Gesture gesture) {
  if (gesture == Gesture::None) return;
  // Positions on the play screen, measured from its top-left corner, y up.
  SceneObject& hand = Node(page, "Hand", {0, 1}, {0, 0}, {84, 98});
  hand.Rect().pivot = {0.2f, 1};
  Image& picture = hand.AddComponent<Image>();
  picture.SetPicture("Icons/hand");
  picture.SetTakesHits(false);
  LoopMotion& motion = hand.AddComponent<LoopMotion>();
  switch (gesture) {
    case Gesture::DragUp: motion.SetGlide({120, -1060}, {200, -760}, 1.1f); break;
    case Gesture::TapBoom: motion.SetGlide({640, -1060}, {640, -1040}, 0.45f); break;
    case Gesture::TapBoard: break;  // the tutorial points it at a cell that can be tapped
    case Gesture::TapMeaning: motion.SetGlide({640, -270}, {640, -250}, 0.45f); break;
    case Gesture::None: break;
  }
}

}  // namespace

TutorialController& BuildTutorial(SceneObject& screen) {
  SceneObject& root = Fill(screen, "Tutorial");
  TutorialController& tutorial = root.AddComponent<TutorialController>();
  std::vector<SceneObject*> pages;
  int number = 0;
  for (const PageText& text : PAGES) {
    SceneObject& page = Fill(root, "Page" + std::to_string(number));
    SceneObject& card = Centered(page, "Card", {0.5f, 0}, {0, 70}, {680, 124});
    Panel(card, theme::CARD_DARK, 26);
    SceneObject& picture = Centered(card, "Picture", {0, 0.5f}, {62, 0}, {84, 84});
    Image& pictureImage = picture.AddComponent<Image>();
    pictureImage.SetPicture(text.picture);
    pictureImage.SetPreserveAspect(true);
    pictureImage.SetTakesHits(false);
    SceneObject& title = Node(card, "Title", {0, 1}, {120, -14}, {400, 44});
    Label(title, text.title, 30, theme::CARD_TITLE, TextAlign::MiddleLeft, FontWeight::Bold);
    SceneObject& body = Node(card, "Body", {0, 0}, {120, 14}, {400, 56});
    Text& bodyText = Label(body, text.body, 25, Color::White(), TextAlign::UpperLeft);
    bodyText.SetWrap(true);
    // "다음" sits bottom right; a page that waits shows its number there instead and keeps
    // "건너뛰기" top right, away from it, so a second tap on "다음" never skips the tutorial.
    const std::string stepText = std::to_string(number + 1) + " / " + std::to_string(std::size(PAGES));
    if (text.nextButton) {
      Label(Node(card, "Step", {1, 1}, {-24, -14}, {120, 36}), stepText, 22, theme::ON_DARK_SOFT,
            TextAlign::MiddleRight);
      Button& next = TextButton(card, "Next", {1, 0}, {-24, 16}, {128, 56},
                                number + 1 == static_cast<int>(std::size(PAGES)) ? "시작!" : "다음", theme::ACCENT,
                                Color::White());
      next.AddListener([&tutorial] { tutorial.OnNextButtonClick(); });
    } else {
      Label(Node(card, "Step", {1, 0}, {-24, 24}, {120, 36}), stepText, 22, theme::ON_DARK_SOFT,
            TextAlign::MiddleRight);
      Button& skip =
          TextButton(card, "Skip", {1, 1}, {-16, -10}, {120, 42}, "건너뛰기", theme::ON_DARK_BUTTON, Color::White());
      skip.AddListener([&tutorial] { tutorial.OnSkipButtonClick(); });
    }
    AddHand(page, text.gesture);
    pages.push_back(&page);
    ++number;
  }
  tutorial.SetPages(pages);
  if (SceneObject* hand = pages[TutorialController::TAP_PAGE]->Find("Hand"))
    tutorial.SetTapHand(hand->GetComponent<LoopMotion>());
  SceneObject* first = pages[TutorialController::PLACE_BLOCK_PAGE]->Find("Hand");
  SceneObject* last = pages[TutorialController::LAST_BLOCK_PAGE]->Find("Hand");
  tutorial.SetPlaceHands(first ? first->GetComponent<LoopMotion>() : nullptr,
                         last ? last->GetComponent<LoopMotion>() : nullptr);
  root.SetActive(false);
  return tutorial;
}

}  // namespace wb
