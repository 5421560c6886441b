// A whole game on the headless front end, started on a data folder that holds one hostile
// file. The input's first byte says which file (0 save.dat and 1 stage.dat as the JSON
// inside, enciphered here; 2 prefs.json; 3 save.dat as it lies on the disk; 4 editions.txt,
// beside the save.dat of the seeds), the second the
// stage to open, the third the mode and how many blocks the robot places; the rest is the
// file. The game must not crash, must never start a stage it made unwinnable, and every
// file it writes must read back.
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "app/GameApp.h"
#include "board/BoardGenerator.h"
#include "frontends/headless/HeadlessHost.h"
#include "persistence/ProgressData.h"
#include "persistence/SaveTable.h"
#include "pieces/PuzzlePieceController.h"
#include "platform/SceneObject.h"
#include "play/GameController.h"
#include "shell/ScreenMgr.h"
#include "shell/screens/PlayScreen.h"

namespace {

constexpr int STAGES = 160;
constexpr long FRAMES = 150;
// A snapshot of stage 4 as the game writes it when the stage is begun.
constexpr const char* SEED_SNAPSHOTS =
    R"({"4":{"elapsedTime":2.3333325,"gameMode":0,"puzzleFitDatas":null,"boardStates":null}})";  // five seconds: the
                                                                                                 // robot clears a stage
                                                                                                 // of three blocks
const char* FILE_NAMES[] = {"save.dat", "stage.dat", "prefs.json", "save.dat", "editions.txt"};

// What a snapshot must never do to the stage it restores.
void CheckStageCanBeWon() {
  auto* screens = wb::MonoSingleton<wb::ScreenMgr>::Instance();
  auto* play = screens ? dynamic_cast<wb::PlayScreen*>(screens->GetScreenInfo(wb::ScreenId::Play)) : nullptr;
  if (!play || !play->Controller() || !play->Controller()->StageReady()) return;
  auto* pieces = play->Object().GetComponentInChildren<wb::PuzzlePieceController>(true);
  auto* board = play->Object().GetComponentInChildren<wb::BoardGenerator>(true);
  if (!pieces || !board) return;
  if (play->Controller()->Mode() == wb::GameMode::Check)
    for (wb::PuzzlePiece* block : pieces->FitPuzzlePieces())
      if (!block->IsRightFit()) wb::fuzz::Broken("a block stays in a wrong place in the check mode");
  bool taken[wb::BoardGenerator::MAP_WIDTH * wb::BoardGenerator::MAP_HEIGHT] = {};
  for (wb::PuzzlePiece* block : pieces->FitPuzzlePieces())
    for (const wb::Index& at : block->GetPuzzleFitData()->boardIndices) {
      if (!board->GetLetterBoard(at.x, at.y)) wb::fuzz::Broken("a placed block cell off the grid");
      bool& cell = taken[at.y * wb::BoardGenerator::MAP_WIDTH + at.x];
      if (cell) wb::fuzz::Broken("two block cells on one board cell");
      cell = true;
    }
  for (int y = 0; y < wb::BoardGenerator::MAP_HEIGHT; ++y)
    for (int x = 0; x < wb::BoardGenerator::MAP_WIDTH; ++x) {
      const wb::LetterBoard* cell = board->GetLetterBoard(x, y);
      if (!cell) continue;
      const bool wordCell = cell->BoardState != wb::LetterBoard::State::Unused;
      if (wordCell && cell->ChangedState == wb::LetterBoardCS::Hide) wb::fuzz::Broken("a word cell is hidden");
      if (!wordCell && cell->ChangedState == wb::LetterBoardCS::Hint) wb::fuzz::Broken("a hint lies off the words");
    }
}

// A file the game wrote (it differs from what the run began with) must read back.
void CheckWrittenFiles(const std::string& hostileName, const std::string& hostileContent) {
  for (const char* name : {"save.dat", "stage.dat", "prefs.json"}) {
    auto raw = wb::DataFolder::Read(name);
    if (!raw || (name == hostileName && *raw == hostileContent)) continue;
    try {
      if (std::string(name) == "prefs.json") {
        const auto prefs = nlohmann::json::parse(*raw);
        if (!prefs.is_object()) wb::fuzz::Broken("prefs.json is written as no object", *raw);
        if (auto coin = prefs.find("coin");
            coin != prefs.end() &&
            (!coin->is_number_integer() || coin->get<long long>() < 0 || coin->get<long long>() > INT32_MAX))
          wb::fuzz::Broken("the balance is written out of its range", *raw);
        continue;
      }
      const std::string plain = wb::EncryptUtils::Decrypt(*raw);
      if (plain.empty()) wb::fuzz::Broken("a save file is written empty", name);
      if (std::string(name) == "save.dat") (void)wb::savedata::FromJson(plain);
      else (void)wb::ProgressTable::FromJson(plain);
    } catch (const std::exception& e) {
      wb::fuzz::Broken("a file the game wrote does not read back", std::string(name) + ": " + e.what());
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The robot prints its summary on the standard output; the fuzzer reports on the error one.
  if (!std::freopen("/dev/null", "w", stdout)) return 0;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  wb::fuzz::Quiet();
  wb::fuzz::EmptyDataFolder();
  const int kind = data[0] % 5;
  const std::string name = FILE_NAMES[kind];
  const std::string body(wb::fuzz::Input(data + 3, size - 3));
  const std::string content = kind < 2 ? wb::EncryptUtils::Encrypt(body) : body;
  if (!wb::DataFolder::Write(name, content)) return 0;
  // The record of editions means something only beside snapshots: a played stage's.
  if (kind == 4 && !wb::DataFolder::Write("save.dat", wb::EncryptUtils::Encrypt(SEED_SNAPSHOTS))) return 0;

  wb::Options options;
  options.headless = true;
  options.frames = FRAMES;
  options.stage = data[1] % STAGES;
  if (data[2] & 1) options.checkMode = (data[2] & 2) != 0;
  if (const int blocks = (data[2] >> 2) & 3) options.autoplayBlocks = blocks;
  {
    wb::HeadlessHost host;
    wb::GameApp app(options, host);
    wb::RecordingCanvas canvas;
    for (long frame = 0; !host.quitRequested && !app.FramesDone(frame); ++frame) {
      app.Frame(app.FrameSeconds());
      if (frame == 1) CheckStageCanBeWon();
      canvas.Clear();
      app.GetEngine().Draw(canvas);
    }
    app.GetEngine().Quit();
  }
  CheckWrittenFiles(name, content);
  return 0;
}
