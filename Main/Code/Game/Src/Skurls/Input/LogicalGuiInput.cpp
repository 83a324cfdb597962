#include "Skurls/Input/LogicalGuiInput.h"

#include <algorithm>
#include <vector>

#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Gui/GuiBaseItem.h"
#include "Skurls/Flow/GamePause.h"
#include "XBase/StreamReader.h"
#include "XBase/StreamWriter.h"
#include "XBase/XBptree.h"

namespace
{
constexpr int32_t kFirstNewHandlerId = 0x10000;
// Shown, and searched for a focus from the last child (the next node down the chain) as a
// focusable item; enabled as the node is.
constexpr uint32_t kNodeItemFlags = 0x84 | Gui::BaseItemImpl::kFlag_Visible;

struct Node
{
    uint8_t enabled = 0;
    // Reached only through its handle: the routing is game code, the item the Gui's.
    Gui::Handle item;
    // Kept beside the item, so a mask set before the items exist still answers.
    uint32_t userMask = ~0u;
    // The attached handlers' keys, oldest first; the registry gives each its Link.
    std::vector<uint64_t> handlers;
};

struct Routing
{
    XBptree<uint64_t, LogicalGuiInput::Link, 15> registry;
    Node nodes[kNodeCount];
    uint32_t turnInputLock = 0;
    bool tickHeld = false;
};

// Never destroyed: the handlers of a match still running when the process exits leave it from
// the exit's own teardown, which may come after the destructors of statics made later.
Routing& TheRouting()
{
    static Routing* routing = new Routing;
    return *routing;
}

const char* const kNodeNames[kNodeCount] = {"kNode_Game",   "kNode_Turn",    "kNode_CameraMan", "kNode_Skurl",
                                            "kNode_Gadget", "kNode_Payload", "kNode_Vehicle",   "kNode_CrateMan"};
// The Gui chain from the game root down; each node's item is the child of the one before.
constexpr uint32_t kChain[kNodeCount] = {kNode_Game,   kNode_CameraMan, kNode_CrateMan, kNode_Turn,
                                         kNode_Gadget, kNode_Payload,   kNode_Skurl,    kNode_Vehicle};
constexpr uint32_t kTickOrder[kNodeCount] = {kNode_Game,    kNode_Turn,     kNode_Payload, kNode_Skurl,
                                             kNode_Vehicle, kNode_CrateMan, kNode_Gadget,  kNode_CameraMan};

bool IsNode(uint32_t node)
{
    return node < kNodeCount;
}

bool HasKey(const Node& node, uint64_t key)
{
    return std::find(node.handlers.begin(), node.handlers.end(), key) != node.handlers.end();
}

bool OnNodeEvent(Gui::BaseItemImpl* item, Gui::BaseEventImpl* event)
{
    const Gui::Handle held(item);
    for (uint32_t node = 0; node < kNodeCount; ++node)
        if (TheRouting().nodes[node].item.Get() == held.Get())
            return LogicalGuiInput::Dispatch(node, held, Gui::Event(event)) != 0;
    return false;
}

void SetEnabled(uint32_t node, bool on)
{
    Node& n = TheRouting().nodes[node];
    n.enabled = on ? 1 : 0;
    if (n.item.IsValid())
        n.item.SetFlags(on ? Gui::BaseItemImpl::kFlag_Enabled : 0u, on ? 0u : Gui::BaseItemImpl::kFlag_Enabled);
}

// The chain leaves the tree from its top; every node ends with its last handle.
void ReleaseNodes()
{
    const Gui::Handle top = TheRouting().nodes[kChain[0]].item;
    if (const Gui::Handle parent = top.GetParent(); parent.IsValid())
        parent.RemoveChild(top);
    for (Node& node : TheRouting().nodes)
    {
        node.item.Reset();
        node.enabled = 0;
        node.handlers.clear();
    }
}

// The handlers from the newest attached back; a user of -1 is no user's event, which no mask
// filters.
int32_t Deliver(uint32_t node, const Gui::Handle& item, int32_t user, int32_t kind, int32_t action, float value)
{
    if (item.IsValid() && user >= 0 && (item.GetUserMask() & (1u << (user & 31))) == 0)
        return 0;
    // A handler may change the node's list or the registry while it is called: the walk goes
    // over the keys as they stood and skips any that left the node meanwhile.
    const std::vector<uint64_t> keys = TheRouting().nodes[node].handlers;
    for (auto it = keys.rbegin(); it != keys.rend(); ++it)
    {
        if (!HasKey(TheRouting().nodes[node], *it))
            continue;
        const LogicalGuiInput::Link* link = TheRouting().registry.Lookup(*it);
        if (link == nullptr || link->callback == nullptr)
            continue;
        const LogicalGuiInput::Link called = *link;
        if (item.IsValid())
            item.SetUserData(called.context);
        if (called.callback(called.context, kind, action, value) != 0)
            return 1;
    }
    return 0;
}
} // namespace

// ---- the nodes' life ----

void LogicalGuiInput::Initialise()
{
    ReleaseNodes();
    Routing& routing = TheRouting();
    Gui::Handle parent = Gui::GetMain();
    for (uint32_t index : kChain)
    {
        Node& node = routing.nodes[index];
        node.item = parent.AddEmptyChild(OnNodeEvent, nullptr);
        node.item.SetName(Gui::Hash(kNodeNames[index]));
        node.item.SetFlags(kNodeItemFlags, 0);
        node.enabled = 1;
        node.handlers.clear();
        node.userMask = node.item.GetUserMask();
        SetEnabled(index, true);
        if (index == kNode_CameraMan || index == kNode_CrateMan || index == kNode_Turn || index == kNode_Gadget ||
            index == kNode_Payload)
            node.item.SetSecondaryUserMask(~0u);
        parent = node.item;
    }
    routing.turnInputLock = 0;
}

void LogicalGuiInput::Shutdown()
{
    ReleaseNodes();
    TheRouting().registry = decltype(TheRouting().registry)();
    TheRouting().turnInputLock = 0;
}

// ---- events ----

void LogicalGuiInput::Update()
{
    if (!TheRouting().tickHeld)
        EndInputFrame();
}

void LogicalGuiInput::HoldTick(bool held)
{
    TheRouting().tickHeld = held;
}

void LogicalGuiInput::EndInputFrame()
{
    if (Game::IsPaused())
        return;
    Gui::BaseEventImpl tick(kEvent_EndOfFrame);
    for (uint32_t node : kTickOrder)
        Dispatch(node, TheRouting().nodes[node].item, Gui::Event(&tick));
}

int32_t LogicalGuiInput::Dispatch(uint32_t node, const Gui::Handle& item, const Gui::Event& event)
{
    if (!IsNode(node))
        return 0;
    const Gui::BaseEventImpl* e = event.Get();
    const int32_t user = e->IsKindOf(Gui::TypeHash(Gui::kType_UserEventImpl))
                             ? static_cast<const Gui::UserEventImpl*>(e)->GetUser()
                             : -1;
    const bool input = e->IsKindOf(Gui::TypeHash(Gui::kType_InputEventImpl));
    return Deliver(node, item, user, event.GetType(), input ? event.GetInputIndex() : -1,
                   input ? event.GetInputValue() : 0.0f);
}

int32_t LogicalGuiInput::DeliverToNode(uint32_t node, int32_t kind, int32_t action, float value)
{
    if (!IsNode(node))
        return 0;
    return Deliver(node, TheRouting().nodes[node].item, -1, kind, action, value);
}

void LogicalGuiInput::RefreshPad(int32_t guiUser)
{
    if (guiUser >= 0)
        Gui::UpdateUser(uint32_t(guiUser));
}

// ---- snapshots ----

HRESULT LogicalGuiInput::SaveSnapshot(StreamWriter* writer)
{
    if (writer == nullptr)
        return E_INVALIDARG;
    for (const Node& node : TheRouting().nodes)
    {
        HRESULT hr = writer->WriteValue(node.enabled);
        if (SUCCEEDED(hr))
            hr = writer->WriteValue(uint32_t(node.handlers.size()));
        for (size_t i = 0; i < node.handlers.size() && SUCCEEDED(hr); ++i)
            hr = writer->WriteValue(node.handlers[i]);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

// Every node is read and every key resolved before any node changes: a stream from a file or a
// peer that names an owner this game does not have, or one handler twice, leaves the routing as
// it was rather than half loaded.
HRESULT LogicalGuiInput::LoadSnapshot(StreamReader* reader)
{
    if (reader == nullptr)
        return E_INVALIDARG;
    Routing& routing = TheRouting();
    uint8_t enabled[kNodeCount] = {};
    std::vector<uint64_t> handlers[kNodeCount];
    for (uint32_t node = 0; node < kNodeCount; ++node)
    {
        uint32_t count = 0;
        HRESULT hr = reader->ReadValue(&enabled[node]);
        if (SUCCEEDED(hr))
            hr = reader->ReadValue(&count);
        if (FAILED(hr))
            return hr;
        if (count > kMaxHandlersOnNode)
        {
            GameLogError("input routing: node %u says %u handlers (at most %u); the routing is not loaded", node,
                         count, kMaxHandlersOnNode);
            return E_FAIL;
        }
        for (uint32_t i = 0; i < count; ++i)
        {
            uint64_t key = 0;
            hr = reader->ReadValue(&key);
            if (FAILED(hr))
                return hr;
            const char* fault = routing.registry.Lookup(key) == nullptr ? "names an unregistered handler"
                                : std::find(handlers[node].begin(), handlers[node].end(), key) != handlers[node].end()
                                    ? "names a handler twice"
                                    : nullptr;
            if (fault != nullptr)
            {
                GameLogError("input routing: node %u %s (key id %u); the routing is not loaded", node, fault,
                             uint32_t(key & 0xFFFFFFFFu));
                return E_FAIL;
            }
            handlers[node].push_back(key);
        }
    }
    for (uint32_t node = 0; node < kNodeCount; ++node)
    {
        SetEnabled(node, enabled[node] != 0);
        routing.nodes[node].handlers = std::move(handlers[node]);
    }
    return S_OK;
}

XString LogicalGuiInput::ToString()
{
    XString text("LogicalGuiInput(");
    for (uint32_t i = 0; i < kNodeCount; ++i)
    {
        const Node& node = TheRouting().nodes[i];
        text.AppendFormat(" %u:", i);
        text.AppendFormat("Node(%s,S=%u,HL=[", node.enabled != 0 ? "enabled" : "disabled",
                          uint32_t(node.handlers.size()));
        for (uint64_t key : node.handlers)
            text.AppendFormat(" %u ", uint32_t(key & 0xFFFFFFFFu));
        text.AppendFormat("]");
    }
    text.AppendFormat(" )");
    return text;
}

// ---- node state ----

void LogicalGuiInput::EnableNode(uint32_t node)
{
    if (IsNode(node) && !(node == kNode_Turn && TheRouting().turnInputLock != 0))
        SetEnabled(node, true);
}

void LogicalGuiInput::DisableNode(uint32_t node)
{
    if (IsNode(node) && !(node == kNode_Turn && TheRouting().turnInputLock != 0))
        SetEnabled(node, false);
}

bool LogicalGuiInput::IsNodeEnabled(uint32_t node)
{
    return IsNode(node) && TheRouting().nodes[node].enabled != 0;
}

void LogicalGuiInput::SetNodeUserMask(uint32_t node, uint32_t mask)
{
    if (!IsNode(node))
        return;
    Node& n = TheRouting().nodes[node];
    n.userMask = mask;
    if (n.item.IsValid())
        n.item.SetUserMask(mask);
}

uint32_t LogicalGuiInput::GetNodeUserMask(uint32_t node)
{
    return IsNode(node) ? TheRouting().nodes[node].userMask : 0;
}

void LogicalGuiInput::SetTurnInputLock(uint32_t lock)
{
    TheRouting().turnInputLock = lock;
}

uint32_t LogicalGuiInput::GetTurnInputLock()
{
    return TheRouting().turnInputLock;
}

Gui::Handle LogicalGuiInput::GetNodeItem(uint32_t node)
{
    return IsNode(node) ? TheRouting().nodes[node].item : Gui::Handle();
}

// ---- the registry ----

uint64_t LogicalGuiInput::MakeKey(const char* name, int32_t id)
{
    return uint64_t{Gui::Hash(name)} << 32 | uint32_t(id);
}

// The lowest id from 0x10000 on that no registered handler holds, so that the same registrations
// give the same ids in every run and in a second match of the process (the ids travel in
// snapshots); the caller registers it before asking for another.
int32_t LogicalGuiInput::NewHandlerId()
{
    std::vector<int32_t> taken;
    TheRouting().registry.ForEach([&](uint64_t key, const Link&) {
        const int32_t id = int32_t(uint32_t(key & 0xFFFFFFFFu));
        if (id >= kFirstNewHandlerId)
            taken.push_back(id);
    });
    std::sort(taken.begin(), taken.end());
    int32_t id = kFirstNewHandlerId;
    for (int32_t held : taken)
        if (held == id)
            ++id;
        else if (held > id)
            break;
    return id;
}

int32_t LogicalGuiInput::RegisterHandler(const char* name, int32_t id, HandlerCallback callback, void* context)
{
    if (name == nullptr)
        return kXBptree_Absent;
    const uint64_t key = MakeKey(name, id);
    // A key known from an earlier owner (an earlier round's) now calls its new owner.
    if (Link* known = TheRouting().registry.FindValue(key))
    {
        *known = {callback, context};
        return kXBptree_Present;
    }
    return TheRouting().registry.Insert(key, {callback, context});
}

// The owner is going away: it hears no detach notice, which would reach it half destroyed.
void LogicalGuiInput::UnregisterHandler(const char* name, int32_t id, const void* context)
{
    if (name == nullptr)
        return;
    const uint64_t key = MakeKey(name, id);
    const Link* known = TheRouting().registry.Lookup(key);
    if (known == nullptr || known->context != context)
        return;
    for (Node& node : TheRouting().nodes)
        node.handlers.erase(std::remove(node.handlers.begin(), node.handlers.end(), key), node.handlers.end());
    TheRouting().registry.Remove(key);
}

void LogicalGuiInput::AddHandlerToNode(uint32_t node, const char* name, int32_t id)
{
    if (!IsNode(node) || name == nullptr)
        return;
    const uint64_t key = MakeKey(name, id);
    Node& n = TheRouting().nodes[node];
    if (TheRouting().registry.Lookup(key) == nullptr || HasKey(n, key))
        return;
    n.handlers.push_back(key);
    SetEnabled(node, true);
}

void LogicalGuiInput::RemoveHandlerFromNode(uint32_t node, const char* name, int32_t id)
{
    if (!IsNode(node) || name == nullptr)
        return;
    const uint64_t key = MakeKey(name, id);
    Node& n = TheRouting().nodes[node];
    auto at = std::find(n.handlers.begin(), n.handlers.end(), key);
    if (at == n.handlers.end())
        return;
    n.handlers.erase(at);
    // The notice after the entry left: a handler that answers it by attaching again stays on.
    const Link* link = TheRouting().registry.Lookup(key);
    if (n.item.IsValid() && link != nullptr && link->callback != nullptr)
    {
        const Link called = *link;
        n.item.SetUserData(called.context);
        called.callback(called.context, kEvent_FullReset, -1, 0.0f);
    }
}

bool LogicalGuiInput::IsHandlerOnNode(uint32_t node, const char* name, int32_t id)
{
    return IsNode(node) && name != nullptr && HasKey(TheRouting().nodes[node], MakeKey(name, id));
}

// Part of a load: the node's enabled flag stays as loaded and the owner, whose state is already
// the loaded one, hears no detach notice.
void LogicalGuiInput::SetHandlerOnNode(uint32_t node, const char* name, int32_t id, bool on)
{
    if (!IsNode(node) || name == nullptr)
        return;
    const uint64_t key = MakeKey(name, id);
    std::vector<uint64_t>& handlers = TheRouting().nodes[node].handlers;
    const bool there = std::find(handlers.begin(), handlers.end(), key) != handlers.end();
    if (on && !there && TheRouting().registry.Lookup(key) != nullptr)
        handlers.push_back(key);
    else if (!on && there)
        handlers.erase(std::find(handlers.begin(), handlers.end(), key));
}
