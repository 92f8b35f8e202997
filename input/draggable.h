#pragma once
// Receives the pointer system's enter, exit and drag events for its node. Dragging
// moves nothing: the card's click binding alone decides what a tap does. The drag
// begin and end only write log lines.

#include "platform/node.h"

class Draggable : public engine::ComponentOf<Draggable> {
  public:
    bool mDraggingBegun = false; ///< nothing sets it

    void onPointerEnter() override {}
    void onPointerExit() override {}
    void onBeginDrag() override;
    void onDrag() override {}
    void onEndDrag() override;
};
