#pragma once
// A bot that plays a level the way a player does: it presses on a piece's anchor cell,
// drags it in small steps and releases it over its home, through scripted touches on the
// real input path. It looks at the screen (where pieces and homes are) but never moves a
// piece itself.
#include <functional>
#include <memory>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Sequence.h"

namespace engine {
class ScriptedInput;
}

namespace puzzle {

class PuzzleCtrl;

class PuzzleBot : public engine::Behaviour {
public:
    enum class State { Playing, Cleared, Failed };

    engine::Ref<PuzzleCtrl> ctrl;
    std::function<void(State, int)> onDone;  // with the move count

    PuzzleBot();
    ~PuzzleBot() override;

    State Result() const { return state_; }
    int Moves() const { return moves_; }

    void Start() override;
    void OnDestroy() override;

private:
    engine::Sequence IEPlay();
    engine::Sequence IEPlace(int piece);

    std::unique_ptr<engine::ScriptedInput> input_;
    State state_ = State::Playing;
    int moves_ = 0;
    int clearId_ = 0;
};

}  // namespace puzzle
