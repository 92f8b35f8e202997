#pragma once
// The longest kind of game a player makes: the whole deck turned and re-dealt, again and
// again, each turn and re-deal a counted move.

#include "model/game.h"

inline void turnAndRedeal(model::Game& g, int passes) {
    for (int pass = 0; pass < passes; ++pass) {
        while (auto turn = g.skipMove()) {
            g.apply(*turn);
            g.countMove();
        }
        g.apply(*g.redealMove());
        g.countMove();
    }
}
