#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace grove {

struct PlayerLevelTemplate;
struct DrawTemplate;
struct GainTemplate;
struct TreeTemplate;
struct BranchTemplate;
struct FinishedTemplate;
struct CharacterGainTemplate;

// The game's global progress: the login of each run (counting calendar days and preparing a
// fresh install on its first run) and the level and chapter counters.
class GameManager {
  public:
    // Created on first use, which runs Init.
    static GameManager& Inst();
    // Logs in once per run; later calls do nothing.
    void Init();
    void Login();
    void InitFirstLogin();

    static int LoginTimes();
    static void SetLoginTimes(int value);
    static int Level();
    static void AddLevel();
    static int Chapter();
    static void AddChapter();
    static bool IsTestFlight() { return false; }

    // Every row of these tables in file order, read on first use and kept for the run.
    static const std::vector<std::shared_ptr<PlayerLevelTemplate>>& PlayerLevelTemps();
    static const std::vector<std::shared_ptr<DrawTemplate>>& DrawTemps();
    static const std::vector<std::shared_ptr<GainTemplate>>& GainTemps();
    static const std::vector<std::shared_ptr<TreeTemplate>>& TreeTemps();
    static const std::vector<std::shared_ptr<BranchTemplate>>& BranchTemps();
    static const std::vector<std::shared_ptr<FinishedTemplate>>& FinishedTemps();
    static const std::vector<std::shared_ptr<CharacterGainTemplate>>& CharacterGainTemps();

    // Today's local date as "{0}-{1}-{2}" (year, month, day without leading zeros).
    static std::string TodayText();

  private:
    GameManager() = default;
    // A stored last login day after today means the clock moved back: that day was counted, and
    // no day is counted until it has passed (a date beyond a year is damage and is set to today).
    static bool LastLoginIsAhead(const std::string& last);
    static constexpr std::string_view kStartingEquipment = "Weapon_0";
    // The three "Weapon_0" items, the first worn.
    void GiveStartingEquipment();
    // The daily and weekly task "OpenTheGameTimes" + 1.
    void CountOpenTheGame();

    bool isInit = false;
};

}  // namespace grove
