/*
 * Logs the node's name when a drag begins and ends, and changes no state.
 */
#include "input/draggable.h"

#include "platform/engine.h"

void Draggable::onBeginDrag() {
    engine::log("onBeginDrag : " + node()->name());
}

void Draggable::onEndDrag() {
    engine::log("OnEndDrag: " + node()->name() +
                ", mDraggingBegun: " + (mDraggingBegun ? "True" : "False"));
}
