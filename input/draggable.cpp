/*
 * Logs a drag's begin and end and passes each drag event, with the node, to its handler if one is
 * set.
 */
#include "input/draggable.h"

#include "platform/engine.h"

void Draggable::onBeginDrag() {
    engine::log("onBeginDrag : " + node()->name());
    if (mOnBegin) mOnBegin(node());
}

void Draggable::onDrag() {
    if (mOnDrag) mOnDrag(node());
}

void Draggable::onEndDrag() {
    engine::log("OnEndDrag: " + node()->name() +
                ", mDraggingBegun: " + (mDraggingBegun ? "True" : "False"));
    if (mOnEnd) mOnEnd(node());
}
