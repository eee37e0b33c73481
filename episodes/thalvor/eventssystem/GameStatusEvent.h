#pragma once
// The state of the game as the level controller reports it.
#include <string>
#include <utility>

#include "episodes/thalvor/eventssystem/GameEvent.h"

namespace Thalvor::EventsSystem {

class GameStatusEvent : public GameEvent {
public:
    GameStatusEvent() = default;
    GameStatusEvent(int _score, bool _gameOver, bool _gameWon, std::string _theMessage)
        : currentScore(_score), gameOver(_gameOver), gameWon(_gameWon), message(std::move(_theMessage)) {}

    int currentScore = 0;
    bool gameOver = false;
    bool gameWon = false;
    std::string message;
};

}  // namespace Thalvor::EventsSystem
