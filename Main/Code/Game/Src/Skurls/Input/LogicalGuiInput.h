// LogicalGuiInput: the routing of the users' input inside a match to the game objects that want
// it. Eight routing nodes, list items in a fixed chain under the Gui's "GuiMain", pass the
// Gui's input events to the handlers attached to them, newest first, until one takes the event;
// once a logic frame every node also hears the tick. The round logic builds the nodes at each
// round start; which handlers sit on which node and whether a node is on travel in snapshots.
#pragma once

#include <cstdint>

#include "Skurls/Gui/Gui.h"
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
    // The two events that are no user's input: the tick (the end of an input frame: every
    // handler keeps only the held levels of its inputs) and the detach notice (a full reset).
    static constexpr int32_t kEvent_EndOfFrame = -1;
    static constexpr int32_t kEvent_FullReset = -2;
    // A node never holds more handlers than this; a snapshot that says more is refused.
    static constexpr uint32_t kMaxHandlersOnNode = 64;

    // A named handler's callback: event kind (-1 tick, -2 detach notice, 8 and 9 focus, 13 to
    // 18 input), the input action's index and its value. Answers non-zero when it took the event.
    using HandlerCallback = int32_t (*)(void* context, int32_t kind, int32_t action, float value);
    struct Link
    {
        HandlerCallback callback = nullptr;
        void* context = nullptr;
    };

    // Round start: the node items are built afresh under the Gui's game root (each enabled,
    // every user let through) with no handler on them; the turn input lock is cleared. The
    // registry stays: owners keep their registrations across rounds.
    static void Initialise();
    // The node items are released, the nodes emptied and the registry dropped.
    static void Shutdown();
    // Once per logic frame, before the Gui step hands on the frame's input: the tick (below),
    // unless a stepper holds it.
    static void Update();
    // Unless the game is paused, the tick to every node, enabled or not, in the order Game, Turn,
    // Payload, Skurl, Vehicle, CrateMan, Gadget, CameraMan.
    static void EndInputFrame();
    // An event on a node: a user event only from users in the node item's mask; the handlers
    // from the newest attached back, until one answers non-zero. Answers 1 when one took it.
    // Input events hand on their action and value; any other event action -1 and value 0.
    static int32_t Dispatch(uint32_t node, const Gui::Handle& item, const Gui::Event& event);
    // An event no user sent (action and value as given) to the node, as its item would get it.
    static int32_t DeliverToNode(uint32_t node, int32_t kind, int32_t action, float value);
    // Runs the Gui input step of one Gui user now (a computer player's values, written just before).
    static void RefreshPad(int32_t guiUser);

    // The nodes' state (enabled, attached keys) into a snapshot and back. A load that names a
    // handler not registered here, the same handler twice on a node, or more than
    // kMaxHandlersOnNode on one, changes no node and fails.
    static HRESULT SaveSnapshot(StreamWriter* writer);
    static HRESULT LoadSnapshot(StreamReader* reader);
    // The nodes' state as text.
    static XString ToString();

    // A node on or off (its item's enabled flag: the Gui gives input only to enabled items).
    // While the turn input lock is set the turn node stays as it is.
    static void EnableNode(uint32_t node);
    static void DisableNode(uint32_t node);
    static bool IsNodeEnabled(uint32_t node);
    // Which Gui users' input the node passes (bit n for user n, -1 all; all until set).
    static void SetNodeUserMask(uint32_t node, uint32_t mask);
    static uint32_t GetNodeUserMask(uint32_t node);
    // Set while the turn logic applies damage: the turn node keeps its state.
    static void SetTurnInputLock(uint32_t lock);
    static uint32_t GetTurnInputLock();
    // The node's Gui item (none before Initialise).
    static Gui::Handle GetNodeItem(uint32_t node);

    // (Gui::Hash of the name) << 32 | id: the handler's key in the registry and on the nodes.
    static uint64_t MakeKey(const char* name, int32_t id);
    // The lowest id no registered handler holds (from 0x10000 on); the caller registers it before
    // asking again.
    static int32_t NewHandlerId();
    // A handler is known by name and id: 0 when added; registering a known key again gives it the
    // new callback and context (a new owner after a round start) and answers 3.
    static int32_t RegisterHandler(const char* name, int32_t id, HandlerCallback callback, void* context);
    // Only while the handler still has that context (a later owner keeps it); also takes it off
    // every node, so no node calls an owner that is gone.
    static void UnregisterHandler(const char* name, int32_t id, const void* context);
    // A registered handler on a node (once; attaching enables the node) and off it (it hears the
    // detach notice); unknown handlers and nodes are ignored.
    static void AddHandlerToNode(uint32_t node, const char* name, int32_t id);
    static void RemoveHandlerFromNode(uint32_t node, const char* name, int32_t id);
    static bool IsHandlerOnNode(uint32_t node, const char* name, int32_t id);
    // After a load each owner puts its handler on its node or takes it off as its loaded state
    // says: no notice, and the node's enabled flag stays as loaded.
    static void SetHandlerOnNode(uint32_t node, const char* name, int32_t id, bool on);

private:
    // A stepper outside the program whose frames take their input before the logic frame rather
    // than from the Gui step holds the tick in Update and ends each input frame itself before that
    // input; the program's frames never hold it. Only that stepper's side reaches it.
    friend class LogicalGuiInputTickHold;
    static void HoldTick(bool held);
};
