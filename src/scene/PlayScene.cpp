#include "scene/PlayScene.h"

#include <array>

#include "board/BoardGenerator.h"
#include "board/BoardPressChecker.h"
#include "pieces/PuzzlePieceController.h"
#include "play/GameController.h"
#include "play/HintController.h"
#include "play/TimeProgressBar.h"
#include "play/TutorialController.h"
#include "platform/InputGroup.h"
#include "scene/Build.h"
#include "scene/Theme.h"
#include "shell/screens/PlayScreen.h"

namespace wb {
namespace {

using namespace build;

constexpr float BOARD_WIDTH = 680;
constexpr float BOARD_TOP = 330;  // from the top of the canvas
constexpr float TRAY_TOP = 968;
constexpr float TRAY_HEIGHT = 170;
const std::array<std::string, 4> CELL_SPRITES{"Board/cell_normal", "Board/cell_given", "Board/cell_block",
                                              "Board/cell_hint"};
// Board cells under a dragged block glow in this tint.
constexpr Color HIGHLIGHT = Color::Hex(0xFFE3A3);

Vec2 FromTop(float x, float yFromTop) { return {x, -yFromTop}; }

SceneObject& IconButton(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                        const std::string& picture, Button*& button) {
  SceneObject& o = Centered(parent, name, anchor, position, {84, 84});
  Panel(o, theme::PANEL, 24);
  button = &o.AddComponent<Button>();
  Image& icon = Centered(o, "Icon", {0.5f, 0.5f}, {0, 0}, {52, 52}).AddComponent<Image>();
  icon.SetPicture(picture);
  icon.SetTakesHits(false);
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

PlayScreen& BuildPlayScreen(SceneObject& screens) {
  SceneObject& screen = Fill(screens, "PlayScreen");
  PlayScreen& play = screen.AddComponent<PlayScreen>();

  // Top bar: back, coins, settings.
  Button* back = nullptr;
  Button* settings = nullptr;
  IconButton(screen, "Back", {0, 1}, FromTop(70, 70), "Icons/back", back);
  IconButton(screen, "Settings", {1, 1}, FromTop(-70, 70), "Icons/settings", settings);
  SceneObject& coins = Centered(screen, "Coins", {0.5f, 1}, FromTop(0, 70), {220, 72});
  Panel(coins, theme::PANEL, 36);
  Centered(coins, "Icon", {0, 0.5f}, {40, 0}, {52, 52}).AddComponent<Image>().SetPicture("Icons/coin");
  SceneObject& coinLabel = Centered(coins, "Amount", {0.5f, 0.5f}, {24, 0}, {140, 60});
  Text& coinText = Label(coinLabel, "0", 34, theme::INK, TextAlign::MiddleCenter, FontWeight::Bold);

  // The time bar: it empties over 420 s; each star sits where it goes out.
  SceneObject& timeBar = Centered(screen, "TimeBar", {0.5f, 1}, FromTop(0, 160), {600, 28});
  Panel(timeBar, Color::Hex(0xEADCCB), 14);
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

  // The clue area (filled by the hints).
  SceneObject& clue = Centered(screen, "Clue", {0.5f, 1}, FromTop(0, 255), {680, 120});
  Panel(clue, theme::PANEL, 24);
  Label(Fill(clue, "Text"), "블록을 위로 끌어 올려 판에 놓으세요", 30, theme::INK_SOFT);
  HintController& hints = clue.AddComponent<HintController>();

  // The board.
  const float cell = BOARD_WIDTH / BoardGenerator::MAP_WIDTH;
  const float boardHeight = cell * BoardGenerator::MAP_HEIGHT;
  SceneObject& board = Centered(screen, "Board", {0.5f, 1}, FromTop(0, BOARD_TOP + boardHeight / 2), {BOARD_WIDTH, boardHeight});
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
  outline.AddComponent<LetterBoardOutline>();
  outline.SetActive(false);
  SceneObject& fitted = Fill(board, "FittedBlocks");
  fitted.AddComponent<InputGroup>().SetInteractable(false);

  // The tray.
  SceneObject& tray = Centered(screen, "Tray", {0.5f, 1}, FromTop(0, TRAY_TOP + TRAY_HEIGHT / 2), {BOARD_WIDTH, TRAY_HEIGHT});
  Panel(tray, Color::Hex(0xF7EBDD), 28);
  tray.AddComponent<ClipRect>();
  tray.AddComponent<InputGroup>();
  ScrollRectTrigger& trayView = tray.AddComponent<ScrollRectTrigger>();
  SceneObject& content = Node(tray, "Content", {0, 0.5f}, {0, 0}, {530, TRAY_HEIGHT});
  content.Rect().pivot = {0, 0.5f};
  trayView.SetContent(&content.Rect());
  trayView.SetHorizontal(true);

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
  blockViews.boardPressChecker = &pressChecker;
  blockViews.hintController = &hints;
  blockViews.emptyPuzzlePiece = &slot.Rect();
  blockViews.boardGenerator = &generator;
  blockViews.hightLightColor = HIGHLIGHT;
  blockViews.fittedPuzzleParent = &fitted.Rect();
  blockViews.touchingPuzzleParent = &touching.Rect();
  blocks.SetViews(blockViews);

  SceneObject& tutorialObject = Fill(screen, "Tutorial");
  TutorialController& tutorial = tutorialObject.AddComponent<TutorialController>();
  tutorialObject.SetActive(false);

  GameController& game = screen.AddComponent<GameController>();
  GameController::Views gameViews;
  gameViews.boardGenerator = &generator;
  gameViews.puzzlePieceController = &blocks;
  gameViews.timeProgressBar = &timeProgress;
  gameViews.coinText = &coinText;
  gameViews.tutorialController = &tutorial;
  gameViews.hintController = &hints;
  gameViews.scrollRectTrigger = &trayView;
  game.SetViews(gameViews);
  play.SetGameController(&game);
  back->AddListener([&game] { game.OnBackButtonClick(); });
  settings->AddListener([&game] { game.OnSettingButtonClick(); });
  return play;
}

}  // namespace wb
