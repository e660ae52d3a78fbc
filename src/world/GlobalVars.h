#pragma once

#include "platform/app/RunState.h"

namespace by {

// Run-wide state that outlives scene changes: the world's run state and, separately, the
// arcade's state with its scores.
struct GlobalVars {
    // The world: nothing streams or moves until a start mode has run.
    static constexpr int GAME_READY = 0;
    static constexpr int GAME_RUNNING = 1;
    static inline int gamestate = GAME_READY;

    // The arcade mini game.
    static constexpr int READY = 0;
    static constexpr int RUNNING = 1;
    static constexpr int GAMEOVER = 2;
    static constexpr int CRASH = 3;
    static inline int gameState = READY;
    static inline int score = 0;
    static inline int hiScore = 0;

    static inline const RunStateReset runStateReset{"GlobalVars", [] {
                                                        gamestate = GAME_READY;
                                                        gameState = READY;
                                                        score = 0;
                                                        hiScore = 0;
                                                    }};
};

}  // namespace by
