#include "Skurls/Input/LogicalGuiInput.h"

#include <string>
#include <vector>

#include "Skurls/Flow/GamePause.h"

namespace
{
struct Handler
{
    std::string name;
    int32_t id;
    LogicalGuiInput::HandlerCallback callback;
    void* context;
};

struct Routing
{
    std::vector<Handler> handlers;
    // Per node, the name and id of each handler on it.
    std::vector<std::pair<std::string, int32_t>> nodes[kNodeCount];
    uint32_t users[kNodeCount] = {~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
};

// Never destroyed: the handlers of a match still running when the process exits leave it from
// the exit's own teardown, which may come after the destructors of statics made later.
Routing& TheRouting()
{
    static Routing* routing = new Routing;
    return *routing;
}

Handler* FindHandler(const char* name, int32_t id)
{
    for (Handler& handler : TheRouting().handlers)
        if (name != nullptr && handler.id == id && handler.name == name)
            return &handler;
    return nullptr;
}
} // namespace

namespace
{
bool s_tickHeld = false;
} // namespace

void LogicalGuiInput::Update()
{
    if (!s_tickHeld)
        EndInputFrame();
}

// The tick ends the input frame: every handler drops the edges of the frame before (what was
// pressed or released in it) and keeps only what is held, before the frame's own input arrives.
// It goes to every node, enabled or not, in the routing chain's order of ticks.
void LogicalGuiInput::EndInputFrame()
{
    if (Game::IsPaused())
        return;
    static constexpr uint32_t kTickOrder[kNodeCount] = {kNode_Game,    kNode_Turn,     kNode_Payload, kNode_Skurl,
                                                        kNode_Vehicle, kNode_CrateMan, kNode_Gadget,  kNode_CameraMan};
    for (uint32_t node : kTickOrder)
        DeliverToNode(node, kEvent_EndOfFrame, -1, 0.0f);
}

void LogicalGuiInput::HoldTick(bool held)
{
    s_tickHeld = held;
}

HRESULT LogicalGuiInput::WriteState(StreamWriter*)
{
    return S_OK;
}

HRESULT LogicalGuiInput::ReadState(StreamReader*)
{
    return S_OK;
}

void LogicalGuiInput::EnableNode(uint32_t, bool) {}

XString LogicalGuiInput::ToString()
{
    return XString();
}

// The lowest id from 0x10000 on that no registered handler holds, so that the same registrations
// give the same ids in every run (the ids travel in snapshots); the caller registers it before
// asking for another.
int32_t LogicalGuiInput::NewHandlerId()
{
    int32_t id = 0x10000;
    for (bool taken = true; taken;)
    {
        taken = false;
        for (const Handler& handler : TheRouting().handlers)
            if (handler.id == id)
            {
                ++id;
                taken = true;
                break;
            }
    }
    return id;
}

void LogicalGuiInput::RegisterHandler(const char* name, int32_t id, HandlerCallback callback, void* context)
{
    if (name == nullptr)
        return;
    if (Handler* known = FindHandler(name, id))
    {
        known->callback = callback;
        known->context = context;
        return;
    }
    TheRouting().handlers.push_back({name, id, callback, context});
}

void LogicalGuiInput::UnregisterHandler(const char* name, int32_t id, const void* context)
{
    const Handler* known = FindHandler(name, id);
    if (known == nullptr || known->context != context)
        return;
    for (uint32_t node = 0; node < kNodeCount; ++node)
        RemoveHandlerFromNode(node, name, id);
    std::vector<Handler>& handlers = TheRouting().handlers;
    for (auto it = handlers.begin(); it != handlers.end(); ++it)
        if (it->id == id && it->name == name)
        {
            handlers.erase(it);
            return;
        }
}

void LogicalGuiInput::AddHandlerToNode(uint32_t node, const char* name, int32_t id)
{
    if (node >= kNodeCount || FindHandler(name, id) == nullptr || IsHandlerOnNode(node, name, id))
        return;
    TheRouting().nodes[node].emplace_back(name, id);
}

void LogicalGuiInput::RemoveHandlerFromNode(uint32_t node, const char* name, int32_t id)
{
    if (node >= kNodeCount || name == nullptr)
        return;
    auto& list = TheRouting().nodes[node];
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->second == id && it->first == name)
        {
            list.erase(it);
            return;
        }
}

void LogicalGuiInput::SetHandlerOnNode(uint32_t node, const char* name, int32_t id, bool on)
{
    if (on)
        AddHandlerToNode(node, name, id);
    else
        RemoveHandlerFromNode(node, name, id);
}

bool LogicalGuiInput::IsHandlerOnNode(uint32_t node, const char* name, int32_t id)
{
    if (node >= kNodeCount || name == nullptr)
        return false;
    for (const auto& entry : TheRouting().nodes[node])
        if (entry.second == id && entry.first == name)
            return true;
    return false;
}

void LogicalGuiInput::SetNodeUsers(uint32_t node, uint32_t mask)
{
    if (node < kNodeCount)
        TheRouting().users[node] = mask;
}

uint32_t LogicalGuiInput::GetNodeUsers(uint32_t node)
{
    return node < kNodeCount ? TheRouting().users[node] : 0;
}

void LogicalGuiInput::DeliverToNode(uint32_t node, int32_t kind, int32_t action, float value)
{
    if (node >= kNodeCount)
        return;
    // A callback may take its handler off the node: deliver to the list as it stood.
    const auto list = TheRouting().nodes[node];
    for (const auto& entry : list)
        if (Handler* handler = FindHandler(entry.first.c_str(), entry.second); handler != nullptr && handler->callback)
            handler->callback(handler->context, kind, action, value);
}
