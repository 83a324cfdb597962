// SceneMessages: the messages a scene callback is sent (1 the scene is entered, 2 its update,
// 3 it is left, 6 its draw pass, 9 the flow starts to leave it) and the dispatch the scenes
// that keep a state object share.
#pragma once

#include <cstdint>

namespace SceneMessages
{
constexpr uint32_t kEnter = 1;
constexpr uint32_t kUpdate = 2;
constexpr uint32_t kLeave = 3;
constexpr uint32_t kDraw = 6;
// Sent when the flow starts to leave the scene; 3 follows when the scene goes (at the latest with
// the next frame's removals).
constexpr uint32_t kFlowLeave = 9;

// Runs the step the message names; any other message does nothing. 1, as a scene answers.
template <class Enter, class Update, class Leave>
uint32_t Dispatch(uint32_t message, const Enter& enter, const Update& update, const Leave& leave)
{
    if (message == kEnter)
        enter();
    else if (message == kUpdate)
        update();
    else if (message == kLeave)
        leave();
    return 1;
}
} // namespace SceneMessages
