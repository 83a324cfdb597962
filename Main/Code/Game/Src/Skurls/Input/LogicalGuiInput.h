// LogicalGuiInput: the routing of logical input actions to the GUI nodes that take them. The
// task tree updates it once per logic frame; it does nothing while the game is paused.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"
#include "XBase/XString.h"

class StreamReader;
class StreamWriter;

// The routing nodes; a node passes input only from the users in its mask.
enum LogicalInputNode : uint32_t
{
    kNode_Game = 0,
    kNode_Turn = 1,
    kNode_CameraMan = 2,
    kNode_Skurl = 3,
    kNode_Gadget = 4,
    kNode_Payload = 5,
    kNode_Vehicle = 6,
    kNode_CrateMan = 7,
    kNodeCount = 8,
};

class LogicalGuiInput
{
public:
    // The two events that are no user's input: the end of an input frame (every handler keeps
    // only the held levels of its inputs) and the full reset.
    static constexpr int32_t kEvent_EndOfFrame = -1;
    static constexpr int32_t kEvent_FullReset = -2;

    // Once per logic frame, before the GUI hands on the frame's input: the end of the input frame
    // (below), unless a stepper holds it.
    static void Update();
    // Unless the game is paused: the end-of-input-frame event to every node in the order Game,
    // Turn, Payload, Skurl, Vehicle, CrateMan, Gadget, CameraMan.
    static void EndInputFrame();
    // A stepper whose frames take their input before the logic frame rather than from the GUI
    // step holds the tick in Update and ends each input frame itself after its walk: the
    // handlers then see the same edges between two ends as the program's frames give them.
    static void HoldTick(bool held);
    // The input graph's state into a snapshot and back (an empty graph writes nothing).
    static HRESULT WriteState(StreamWriter* writer);
    static HRESULT ReadState(StreamReader* reader);
    // The graph's state as text.
    static XString ToString();
    // Switches a node of the input graph on or off.
    static void EnableNode(uint32_t node, bool on);

    // A named handler's callback: event kind (-1 reset, -2 full reset, 13 to 18), the input
    // action's index and its value.
    using HandlerCallback = void (*)(void* context, int32_t kind, int32_t action, float value);
    // The lowest id no registered handler holds (from 0x10000 on); the caller registers it before
    // asking again. Ids are this machine's own: snapshots from elsewhere must not carry them in.
    static int32_t NewHandlerId();
    // A handler is known by name and id; registering again replaces its callback. Unregistering
    // (only while the handler still has that context: a later owner keeps it) also takes it off
    // every node, so no node calls an owner that is gone.
    static void RegisterHandler(const char* name, int32_t id, HandlerCallback callback, void* context);
    static void UnregisterHandler(const char* name, int32_t id, const void* context);
    // A registered handler on a node (once) and off it; unknown handlers and nodes are ignored.
    static void AddHandlerToNode(uint32_t node, const char* name, int32_t id);
    static void RemoveHandlerFromNode(uint32_t node, const char* name, int32_t id);
    static bool IsHandlerOnNode(uint32_t node, const char* name, int32_t id);
    // Which handlers sit on which node is this machine's and travels in no snapshot: after a load
    // each owner puts its handler on its node or takes it off by what its loaded state says.
    static void SetHandlerOnNode(uint32_t node, const char* name, int32_t id, bool on);
    // Which local users' input the node passes (all until set).
    static void SetNodeUsers(uint32_t node, uint32_t mask);
    static uint32_t GetNodeUsers(uint32_t node);
    // One event to every handler on the node, in the order they were added.
    static void DeliverToNode(uint32_t node, int32_t kind, int32_t action, float value);
};
