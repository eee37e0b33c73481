#pragma once
namespace Common::Time {

// The slots of the game's five global clocks, by key "Root", "SystemUI", "UI", "Game", "Level".
enum class ClockId { Root = 0, SystemUI = 1, UI = 2, Game = 3, Level = 4, Total = 5 };

}  // namespace Common::Time
