#pragma once
// What the board, the blocks and the stage play need of the game around them: the stage
// catalogue, the snapshot store, the coins, and the few popups and screen changes a stage
// play asks for. The root object provides it; the play code reaches the shell only through
// here, so nothing beneath the play screen includes a screen or a popup.
#include <functional>
#include <string>
#include <vector>

#include "platform/Listeners.h"

namespace wb {

class StageController;
class SaveController;
class DailyController;

class PlayRoot {
 public:
  /// The popups a stage play opens.
  enum class PlayPopup { Clear, Pause, Settings, Coins };
  /// A popup's answer: its command ("next", "list", "restart"), or none for a plain close.
  using Answer = std::function<void(const std::string* command)>;

  /// The root of the running game, or none before it wakes and after it is gone.
  static PlayRoot* Get();
  /// Whether the application is quitting (or no root is left): nothing should be saved then.
  static bool AppQuitting();

  virtual ~PlayRoot();
  virtual StageController* Stages() const = 0;
  virtual SaveController* Saves() const = 0;
  /// The stages of the day; none where the game has none (small test roots).
  virtual DailyController* Daily() const { return nullptr; }

  virtual int Coin() const = 0;
  virtual void SetCoin(int coin) = 0;
  /// Adds (or, negative, takes) coins within the balance's bounds.
  virtual void AddCoin(int amount) = 0;
  virtual Listeners<int>& OnCoinChanged() = 0;

  /// Opens one of the play's popups with its in-data; `answer` hears how it was closed.
  virtual void OpenPopup(PlayPopup popup, const std::vector<int>& inData, Answer answer) = 0;
  virtual bool PopupShowing(PlayPopup popup) const = 0;
  /// Leaves the play for the stage list (from a stage of the day, for the main menu), through
  /// the screen fade.
  virtual void ShowStageList() = 0;
  /// Leaves a stage of the day for the main menu with the calendar of the days open.
  virtual void ShowDailyCalendar() { ShowStageList(); }
  /// Shows the play screen again, set up for the active stage, through the screen fade.
  virtual void RestartPlay() = 0;

 protected:
  virtual bool Closing() const = 0;
  /// The root registers itself when it wakes and leaves when it goes.
  static void Install(PlayRoot* root);
  static void Uninstall(PlayRoot* root);
};

}  // namespace wb
