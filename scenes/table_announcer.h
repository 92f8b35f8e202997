#pragma once
// Tells a screen reader what changed on the table: a pair or a King played (with the
// score), a row cleared, a dialog shown, the win.

#include "platform/components.h"

#include <string>

class GameManager;

class TableAnnouncer : public engine::ComponentOf<TableAnnouncer> {
  public:
    explicit TableAnnouncer(GameManager* gm) : gm_(gm) {}
    void update() override;

  private:
    GameManager* gm_;
    bool started_ = false; ///< a resumed game starts with its own figures, unannounced
    int score_ = 0, rows_ = 0;
    std::string dialog_;
};
