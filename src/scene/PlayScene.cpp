#include "scene/PlayScene.h"

#include <array>

#include "board/BoardGenerator.h"
#include "board/BoardPressChecker.h"
#include "pieces/PuzzlePieceController.h"
#include "platform/InputGroup.h"
#include "play/GameController.h"
#include "play/HintController.h"
#include "play/TimeProgressBar.h"
#include "play/TutorialController.h"
#include "scene/Build.h"
#include "scene/Theme.h"
#include "scene/TutorialScene.h"
#include "shell/screens/PlayScreen.h"
#include "ui/PressChecker.h"

namespace wb {
namespace {

using namespace build;

constexpr float BOARD_WIDTH = 680;
constexpr float BOARD_TOP = 330;  // from the top of the canvas
constexpr float TRAY_TOP = 968;
// The tray reaches down through the band beside the undo button, so its blocks can be drawn
// larger (a finger's size on a phone); it ends short of the undo button's left edge.
constexpr float TRAY_HEIGHT = 262;
constexpr float TRAY_WIDTH = 470;
constexpr float BOOM_CENTRE = TRAY_TOP + 85;  // from the top; beside the tray's upper part
constexpr Vec2 UNDO_SIZE{210, 76};
constexpr float UNDO_TOP = TRAY_TOP + 186;  // under the boom hint, beside the tray's lower part
const std::array<std::string, 4> CELL_SPRITES{"Board/cell_normal", "Board/cell_given", "Board/cell_block",
                                              "Board/cell_hint"};
// The enlarged clue over the board: room for the longest clue at its size.
constexpr float BIG_CLUE_TOP = 340;
constexpr Vec2 BIG_CLUE_SIZE{660, 320};
constexpr float BIG_CLUE_FONT = 42;

Vec2 FromTop(float x, float yFromTop) { return {x, -yFromTop}; }

SceneObject& SmallTextButton(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                             const std::string& label, Button*& button) {
  SceneObject& o = Centered(parent, name, anchor, position, {76, 48});
  Panel(o, theme::SMALL_BUTTON, 16);
  button = &o.AddComponent<Button>();
  Label(Fill(o, "Label"), label, 24, theme::ACCENT_DARK, TextAlign::MiddleCenter, FontWeight::Bold);
  return o;
}

// A hint button: its picture, its name and its price in coins.
SceneObject& PriceButton(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                         const std::string& picture, const std::string& label, Button*& button) {
  SceneObject& o = Centered(parent, name, anchor, position, {120, 116});
  Panel(o, theme::ACCENT, 24);
  button = &o.AddComponent<Button>();
  Image& icon = Centered(o, "Icon", {0.5f, 1}, {-22, -30}, {40, 40}).AddComponent<Image>();
  icon.SetPicture(picture);
  icon.SetTakesHits(false);
  Label(Centered(o, "Price", {0.5f, 1}, {24, -30}, {60, 40}), std::to_string(HintController::HINT_COST), 28,
        Color::White(), TextAlign::MiddleLeft, FontWeight::Bold);
  Label(Centered(o, "Label", {0.5f, 0}, {0, 30}, {116, 40}), label, 26, Color::White(), TextAlign::MiddleCenter,
        FontWeight::Bold);
  return o;
}

}  // namespace

SceneObject& BuildLetterCell(SceneObject& parent) {
  SceneObject& cell = parent.AddChild("Cell");
  cell.Rect().Place({0, 1}, {0, 0}, {40, 40}, {0, 1});
  Image& image = cell.AddComponent<Image>();
  image.SetPicture(CELL_SPRITES[0]);
  image.SetTakesHits(false);
  SceneObject& letter = Fill(cell, "Letter");
  Text& text = Label(letter, "", 24, theme::INK, TextAlign::MiddleCenter, FontWeight::Bold);
  text.SetFontSizeFromHeight(0.56f);
  cell.AddComponent<LetterBoard>().SetViews(CELL_SPRITES, &image, &text);
  return cell;
}

SceneObject& BuildBlock(SceneObject& parent) {
  SceneObject& block = parent.AddChild("Block");
  block.Rect().Place({0, 0.5f}, {0, 0}, {40, 40}, {0, 0.5f});
  // A clear backing that takes the press: the tray reads which block lies under the finger.
  block.AddComponent<Image>().SetColor(Color::Clear());
  SceneObject& cells = block.AddChild("Cells");
  cells.Rect().Place({0, 1}, {0, 0}, {0, 0}, {0, 1});
  block.AddComponent<PuzzlePiece>().SetViews([](SceneObject& p) -> SceneObject& { return BuildLetterCell(p); },
                                             &cells.Rect());
  return block;
}

namespace {

// The time bar: it empties over 420 s; each star sits where it goes out.
TimeProgressBar& BuildTimeBar(SceneObject& screen) {
  SceneObject& timeBar = Centered(screen, "TimeBar", {0.5f, 1}, FromTop(0, 160), {600, 28});
  Panel(timeBar, theme::SOFT, 14);
  SceneObject& fill = Node(timeBar, "Fill", {0, 0.5f}, {0, 0}, {600, 28});
  fill.Rect().pivot = {0, 0.5f};
  Image& fillImage = fill.AddComponent<Image>();
  fillImage.SetPicture("Board/time_fill");
  std::array<SceneObject*, 3> stars{};
  for (int i = 0; i < 3; ++i) {
    float at = 1 - TimeProgressBar::STAR_THRESHOLDS[i] / TimeProgressBar::TOTAL_TIME;
    SceneObject& star = Centered(timeBar, "Star" + std::to_string(i), {at, 0.5f}, {i == 0 ? 22.f : 0.f, 0}, {52, 52});
    star.AddComponent<Image>().SetPicture("Icons/star");
    stars[i] = &star;
  }
  TimeProgressBar& timeProgress = timeBar.AddComponent<TimeProgressBar>();
  timeProgress.SetViews(&fillImage, stars);

  return timeProgress;
}

// The clue panel (direction buttons, the scrolling clue, the meaning-hint button) and the
// enlarged clue over the board while the clue is held. The hints' views that live there.
HintController::Views BuildClue(SceneObject& screen, HintController*& hints) {
  SceneObject& clue = Centered(screen, "Clue", {0.5f, 1}, FromTop(0, 255), {680, 130});
  Panel(clue, theme::PANEL, 24);
  // Clear of the 가로/세로 buttons at the left, which show beside a chosen word's line.
  SceneObject& idle = Centered(clue, "Idle", {0.5f, 0.5f}, {-20, 0}, {440, 100});
  Label(idle, "글자가 있는 칸을 눌러 낱말을 고르세요", 28, theme::INK_SOFT).SetShrinkToFit(true, 20);
  Button* garo = nullptr;
  Button* sero = nullptr;
  SmallTextButton(clue, "Garo", {0, 0.5f}, {52, 28}, "가로", garo).AddComponent<InputGroup>();
  SmallTextButton(clue, "Sero", {0, 0.5f}, {52, -28}, "세로", sero).AddComponent<InputGroup>();
  SceneObject& clueView = Centered(clue, "ClueView", {0.5f, 0.5f}, {-30, 0}, {430, 116});
  clueView.AddComponent<Image>().SetColor(Color::Clear());
  clueView.AddComponent<ClipRect>();
  ScrollView& clueScroll = clueView.AddComponent<ScrollView>();
  clueScroll.SetHorizontal(false);
  clueScroll.SetVertical(true);
  SceneObject& clueContent = clueView.AddChild("Content");
  clueContent.Rect().Place({0.5f, 1}, {0, 0}, {430, 116}, {0.5f, 1});
  clueScroll.SetContent(&clueContent.Rect());
  SceneObject& clueTextObject = clueContent.AddChild("Text");
  clueTextObject.Rect().Stretch(0, 20, 0, 20);
  Text& clueText = Label(clueTextObject, "", 30, theme::INK, TextAlign::UpperLeft);
  clueTextObject.AddComponent<Image>().SetColor(Color::Clear());  // the enlarged clue shows while it is held
  PressChecker& bigPress = clueTextObject.AddComponent<PressChecker>();
  Button* meaning = nullptr;
  PriceButton(clue, "MeaningHint", {1, 0.5f}, {-75, 0}, "Icons/bulb", "뜻 보기", meaning);

  // The enlarged clue over the board, while the clue is held.
  SceneObject& bigArea =
      Centered(screen, "BigClue", {0.5f, 1}, FromTop(0, BIG_CLUE_TOP + BIG_CLUE_SIZE.y / 2), BIG_CLUE_SIZE);
  Panel(bigArea, theme::BIG_CLUE, 28).SetTakesHits(false);
  SceneObject& bigTextObject = Fill(bigArea, "Text");
  bigTextObject.Rect().Stretch(30, 24, 30, 24);
  Text& bigText = Label(bigTextObject, "", BIG_CLUE_FONT, theme::INK, TextAlign::MiddleCenter, FontWeight::Bold);
  bigArea.SetActive(false);

  hints = &clue.AddComponent<HintController>();

  HintController::Views views;
  views.hintText = &clueText;
  views.scrollRectContent = &clueContent.Rect();
  views.bigTextPressChecker = &bigPress;
  views.bigTextArea = &bigArea;
  views.bigText = &bigText;
  views.hintButton = meaning;
  views.garoButton = garo;
  views.seroButton = sero;
  views.idleText = &idle;
  return views;
}

struct BoardParts {
  BoardGenerator* generator = nullptr;
  BoardPressChecker* pressChecker = nullptr;
  LetterBoardOutline* outline = nullptr;
  SceneObject* fitted = nullptr;  // the blocks lying on the board
};

// The board: 90 cells, the press area over them, the outline, the layer of fitted blocks.
BoardParts BuildBoard(SceneObject& screen) {
  const float cell = BOARD_WIDTH / BoardGenerator::MAP_WIDTH;
  const float boardHeight = cell * BoardGenerator::MAP_HEIGHT;
  SceneObject& board =
      Centered(screen, "Board", {0.5f, 1}, FromTop(0, BOARD_TOP + boardHeight / 2), {BOARD_WIDTH, boardHeight});
  board.AddComponent<Image>().SetColor(Color::Clear());  // takes the presses for the press checker
  BoardGenerator& generator = board.AddComponent<BoardGenerator>();
  BoardPressChecker& pressChecker = board.AddComponent<BoardPressChecker>();
  pressChecker.SetBoardGenerator(&generator);
  std::array<std::array<LetterBoard*, BoardGenerator::MAP_WIDTH>, BoardGenerator::MAP_HEIGHT> cells{};
  SceneObject& grid = Node(board, "Cells", {0, 1}, {0, 0}, {0, 0});
  grid.AddComponent<InputGroup>().SetInteractable(false);  // presses go to the board itself
  for (int y = 0; y < BoardGenerator::MAP_HEIGHT; ++y)
    for (int x = 0; x < BoardGenerator::MAP_WIDTH; ++x) {
      SceneObject& c = BuildLetterCell(grid);
      c.SetName("Cell" + std::to_string(x) + "_" + std::to_string(y));
      c.Rect().anchoredPosition = {x * cell, -y * cell};
      c.Rect().SetSize({cell, cell});
      cells[y][x] = c.GetComponent<LetterBoard>();
    }
  generator.SetLetterBoards(cells);
  SceneObject& outline = Node(board, "Outline", {0, 1}, {0, 0}, {cell, cell});
  outline.Rect().pivot = {0, 1};
  Image& outlineImage = Panel(outline, theme::ACCENT, 12);
  outlineImage.SetOutline(5);
  outlineImage.SetTakesHits(false);
  outline.AddComponent<LetterBoardOutline>().SetBoardGenerator(&generator);
  outline.SetActive(false);
  SceneObject& fitted = Fill(board, "FittedBlocks");
  fitted.AddComponent<InputGroup>().SetInteractable(false);
  outline.SetAsLastSibling();  // the outline marks cells over the blocks too

  return {&generator, &pressChecker, outline.GetComponent<LetterBoardOutline>(), &fitted};
}

// The tray the blocks wait in, and the boom hint beside it.
ScrollRectTrigger& BuildTray(SceneObject& screen, Button*& boom) {
  SceneObject& tray = Centered(screen, "Tray", {0, 1}, FromTop(20 + TRAY_WIDTH / 2, TRAY_TOP + TRAY_HEIGHT / 2),
                               {TRAY_WIDTH, TRAY_HEIGHT});
  Panel(tray, theme::TRAY, 28);
  tray.AddComponent<ClipRect>();
  tray.AddComponent<InputGroup>();
  ScrollRectTrigger& trayView = tray.AddComponent<ScrollRectTrigger>();
  // The blocks keep to the tray's top: its lower part stays clear of what may lie over it
  // (the tutorial's card) unless a block is that tall. The tray sets the content's height.
  SceneObject& content = Node(tray, "Content", {0, 1}, {0, 0}, {PuzzlePieceController::BASIC_WIDTH, TRAY_HEIGHT});
  content.Rect().pivot = {0, 1};
  trayView.SetContent(&content.Rect());
  trayView.SetHorizontal(true);
  PriceButton(screen, "BoomHint", {1, 1}, FromTop(-70, BOOM_CENTRE), "Icons/bomb", "폭탄", boom);

  return trayView;
}

// Under the boom hint, beside the tray's lower part: takes back the latest move.
Button& BuildUndoButton(SceneObject& screen) {
  SceneObject& undoObject =
      Centered(screen, "Undo", {1, 1}, FromTop(-10 - UNDO_SIZE.x / 2, UNDO_TOP + UNDO_SIZE.y / 2), UNDO_SIZE);
  Panel(undoObject, theme::PANEL, UNDO_SIZE.y / 2);
  Button& undo = undoObject.AddComponent<Button>();
  Picture(Centered(undoObject, "Icon", {0, 0.5f}, {44, 0}, {40, 40}), "Icons/undo");
  Label(Centered(undoObject, "Label", {0, 0.5f}, {130, 0}, {130, 50}), "되돌리기", 28, theme::INK,
        TextAlign::MiddleCenter, FontWeight::Bold);

  return undo;
}

}  // namespace

PlayScreen& BuildPlayScreen(SceneObject& screens) {
  SceneObject& screen = Fill(screens, "PlayScreen");
  PlayScreen& play = screen.AddComponent<PlayScreen>();

  // Top bar: back, coins, settings.
  Button* back = &IconButton(screen, "Back", {0, 1}, FromTop(70, 70), "Icons/back");
  Button* settings = &IconButton(screen, "Settings", {1, 1}, FromTop(-70, 70), "Icons/settings");
  Button& coinButton = CoinButton(screen, {0.5f, 1}, FromTop(0, 70));
  Text& coinText = *coinButton.Object().Find("Amount")->GetComponent<Text>();
  // While the easy mode is on a badge says so: the player knows which rules the board keeps.
  SceneObject& easyBadge = Centered(screen, "EasyMode", {0, 1}, FromTop(185, 70), {124, 46});
  Panel(easyBadge, theme::EASY_BADGE, 23).SetTakesHits(false);
  Label(Fill(easyBadge, "Label"), "쉬운 모드", 24, theme::EASY_BADGE_INK, TextAlign::MiddleCenter, FontWeight::Bold);
  easyBadge.SetActive(false);

  TimeProgressBar& timeProgress = BuildTimeBar(screen);
  HintController* hintsMade = nullptr;
  HintController::Views hintViews = BuildClue(screen, hintsMade);
  HintController& hints = *hintsMade;
  const BoardParts board = BuildBoard(screen);
  Button* boom = nullptr;
  ScrollRectTrigger& trayView = BuildTray(screen, boom);
  Button& undo = BuildUndoButton(screen);

  // The enlarged clue lies over the board, so it is drawn after it.
  hintViews.bigTextArea->SetAsLastSibling();

  // The layer the dragged block floats in, above board and tray; and the slot placeholder.
  SceneObject& touching = Fill(screen, "DraggedBlock");
  touching.AddComponent<InputGroup>().SetInteractable(false);
  SceneObject& controllerObject = Fill(screen, "Blocks");
  SceneObject& slot = Node(controllerObject, "EmptySlot", {0, 0.5f}, {0, 0}, {40, 40});
  slot.Rect().pivot = {0, 0.5f};
  PuzzlePieceController& blocks = controllerObject.AddComponent<PuzzlePieceController>();
  PuzzlePieceController::Views blockViews;
  blockViews.puzzlePiecePrefab = [](SceneObject& p) -> SceneObject& { return BuildBlock(p); };
  blockViews.scrollRect = &trayView;
  blockViews.boardPressChecker = board.pressChecker;
  blockViews.hintController = &hints;
  blockViews.emptyPuzzlePiece = &slot.Rect();
  blockViews.boardGenerator = board.generator;
  blockViews.highlightColor = theme::HIGHLIGHT;
  blockViews.refuseColor = theme::REFUSED;
  blockViews.finishedColor = theme::FINISHED;
  blockViews.misplacedColor = theme::MISPLACED;
  blockViews.fittedPuzzleParent = &board.fitted->Rect();
  blockViews.touchingPuzzleParent = &touching.Rect();
  blocks.SetViews(blockViews);

  TutorialController& tutorial = BuildTutorial(screen);
  timeProgress.SetClockWaits(
      [reading = tutorial.Handle<TutorialController>()] { return reading && reading->Reading(); });

  hintViews.boardGenerator = board.generator;
  hintViews.letterBoardOutline = board.outline;
  hintViews.puzzlePieceController = &blocks;
  for (Button* b : {hintViews.hintButton, boom})
    hintViews.priceTexts.push_back(b->Object().Find("Price")->GetComponent<Text>());
  hints.SetViews(hintViews);
  boom->AddListener([&hints] { hints.OnBoomHintClick(); });

  GameController& game = screen.AddComponent<GameController>();
  GameController::Views gameViews;
  gameViews.boardGenerator = board.generator;
  gameViews.puzzlePieceController = &blocks;
  gameViews.timeProgressBar = &timeProgress;
  gameViews.coinText = &coinText;
  gameViews.tutorialController = &tutorial;
  gameViews.hintController = &hints;
  gameViews.scrollRectTrigger = &trayView;
  gameViews.undoButton = &undo;
  gameViews.easyModeBadge = &easyBadge;
  game.SetViews(gameViews);
  play.SetGameController(&game);
  coinButton.AddListener([&play] { play.OnCoinButtonClick(); });
  back->AddListener([&game] { game.OnBackButtonClick(); });
  settings->AddListener([&game] { game.OnSettingButtonClick(); });
  return play;
}

}  // namespace wb
