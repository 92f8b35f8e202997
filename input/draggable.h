#pragma once
// Receives the pointer system's enter, exit and drag events for its node and hands the
// drag's begin, moves and end to whoever plays the card (the table, in classic rules);
// without handlers a drag moves nothing and only writes log lines.

#include "platform/node.h"

#include <functional>

class Draggable : public engine::ComponentOf<Draggable> {
  public:
    bool mDraggingBegun = false; ///< nothing sets it
    std::function<void(engine::Node*)> mOnBegin, mOnDrag, mOnEnd;

    void onPointerEnter() override {}
    void onPointerExit() override {}
    void onBeginDrag() override;
    void onDrag() override;
    void onEndDrag() override;
};
