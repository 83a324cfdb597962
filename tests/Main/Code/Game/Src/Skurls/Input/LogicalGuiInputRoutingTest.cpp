// The routing nodes as the round builds them: a chain of Gui items under the game root, handlers
// asked newest first until one takes the event, user masks, the turn input lock, the nodes'
// snapshot (and loads from bytes that lie), the text, and keys that outlive a round.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Skurls/Gui/Gui.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Main/Code/Game/Src/Skurls/Input/LogicalGuiInputNodes.h"
#include "Skurls/Match/Flow/TurnServices.h"
#include "XBase/StreamReader.h"
#include "XBase/StreamWriter.h"
#include "XBase/XMemoryStream.h"

namespace
{
// Log shared by the handlers of this file, one "name kind action" entry per call in the order of
// the calls. Round empties it when it starts and ends, and a test empties it again where an
// earlier step has left entries.
std::vector<std::string> g_heard;

// The context handed to the router with each handler. The router keeps its address, so an Owner
// must neither move nor die while its key is registered.
struct Owner
{
    std::string name;
    int32_t answer = 0;
};

// The answer decides how far an event goes: 0 passes it on to the next older handler on the node,
// 1 takes it. The float argument is not logged, so the expected strings do not cover it.
int32_t Hear(void* context, int32_t kind, int32_t action, float)
{
    const Owner& o = *static_cast<Owner*>(context);
    g_heard.push_back(o.name + " " + std::to_string(kind) + " " + std::to_string(action));
    return o.answer;
}

// A fresh round's nodes, with the owners registered under "RoutingTest" and their index as id.
struct Round
{
    // Initialise comes first so that the nodes start with no handlers, all enabled and with full
    // user masks, whatever an earlier test left.
    explicit Round(int owners = 3)
    {
        LogicalGuiInput::Initialise();
        for (int i = 0; i < owners; ++i)
            this->owners.push_back({"o" + std::to_string(i), 0});
        // Registration waits until the vector is full. A push_back can move its elements, and an
        // address registered before that would dangle.
        for (int i = 0; i < owners; ++i)
            LogicalGuiInput::RegisterHandler("RoutingTest", i, Hear, &this->owners[size_t(i)]);
        g_heard.clear();
    }
    // Registrations survive Initialise, so each key is taken out by hand while its Owner still
    // lives. The second Initialise then drops masks and disabled states that the test set.
    ~Round()
    {
        for (size_t i = 0; i < owners.size(); ++i)
            LogicalGuiInput::UnregisterHandler("RoutingTest", int32_t(i), &owners[i]);
        LogicalGuiInput::Initialise();
        g_heard.clear();
    }
    void Attach(uint32_t node, int id) { LogicalGuiInput::AddHandlerToNode(node, "RoutingTest", id); }
    // Sends one event from a user straight to a node and returns the answer of its handlers. The
    // defaults show up in the log as "14 7". The event wraps a local object, so it is good only
    // for the length of the call.
    static int32_t UserEvent(uint32_t node, int32_t user, int32_t kind = 14, int32_t input = 7)
    {
        Gui::ListItemImpl* item = NodeItem(node);
        Gui::InputEventImpl e(kind, item, user, input, 0, 0.0f);
        return LogicalGuiInput::Dispatch(node, item, Gui::Event(&e));
    }
    // The index is the handler id. It must not grow after the constructor, as the router holds
    // pointers to the elements.
    std::vector<Owner> owners;
};

// Copies the bytes out, as the stream is local to this function. A failed save is reported but
// does not stop the caller.
std::vector<uint8_t> Save()
{
    HuxPtr<XMemoryStream> stream = XMemoryStream::Create();
    StreamWriter writer;
    writer.Attach(stream.Get(), 0);
    EXPECT_EQ(LogicalGuiInput::SaveSnapshot(&writer), S_OK);
    writer.Detach();
    return std::vector<uint8_t>(stream->GetData(), stream->GetData() + stream->GetSize());
}

// Hands the result back unchecked, because it serves both the sound save and the bytes that must
// be refused. The reader lets go of the stream on either outcome.
HRESULT Load(const std::vector<uint8_t>& bytes)
{
    HuxPtr<XMemoryStream> stream = XMemoryStream::CreateCopy(bytes.data(), uint32_t(bytes.size()));
    StreamReader reader;
    reader.Attach(stream.Get());
    const HRESULT hr = LogicalGuiInput::LoadSnapshot(&reader);
    reader.Detach();
    return hr;
}

// Low byte first, whatever the host's byte order: 1000 is 0x3E8 and goes out as E8 03 00 00.
void PutU32(std::vector<uint8_t>* out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out->push_back(uint8_t(v >> (8 * i)));
}

// The low word goes first, so the eight bytes are little-endian as a whole. In a handler key that
// puts the id's half before the name's hash.
void PutU64(std::vector<uint8_t>* out, uint64_t v)
{
    PutU32(out, uint32_t(v));
    PutU32(out, uint32_t(v >> 32));
}
} // namespace

TEST(LogicalGuiInputRoutingTest, TheRoundBuildsTheChainOfNamedEnabledItemsUnderTheGameRoot)
{
    Round round;
    // From parent to child, which is not the order of the node numbers: these are 0, 2, 7, 1, 4,
    // 5, 3, 6.
    const uint32_t chain[] = {kNode_Game,   kNode_CameraMan, kNode_CrateMan, kNode_Turn,
                              kNode_Gadget, kNode_Payload,   kNode_Skurl,    kNode_Vehicle};
    const char* names[] = {"kNode_Game",   "kNode_CameraMan", "kNode_CrateMan", "kNode_Turn",
                           "kNode_Gadget", "kNode_Payload",   "kNode_Skurl",    "kNode_Vehicle"};
    Gui::TreeItemImpl* parent = Gui::GetMain().Get();
    for (size_t i = 0; i < 8; ++i)
    {
        Gui::ListItemImpl* item = NodeItem(chain[i]);
        ASSERT_NE(item, nullptr) << names[i];
        EXPECT_EQ(item->GetParent(), parent) << names[i];
        EXPECT_EQ(item->GetName(), Gui::Hash(names[i]));
        // Compared with the whole mask, so that both bits must be set; a test for non-zero would
        // pass with one of them.
        EXPECT_EQ(item->GetFlags() & 0x84u, 0x84u) << names[i];
        EXPECT_TRUE(item->HasAnyFlag(0x2) && LogicalGuiInput::IsNodeEnabled(chain[i])) << names[i];
        EXPECT_EQ(item->GetUserMask(), ~0u) << names[i];
        // Places 1 to 5 run from the camera man to the payload. Their secondary mask 2047 is
        // 0x7FF, the low eleven bits; the game, skurl and vehicle nodes have none.
        const bool secondary = i >= 1 && i <= 5;
        EXPECT_EQ(item->GetSecondaryUserMask(), secondary ? 2047u : 0u) << names[i];
        // Each item must be the parent of the next, so this one is the parent expected on the next
        // pass.
        parent = item;
    }
    // The hash as the handler keys take it.
    EXPECT_EQ(Gui::Hash(""), 5381u);
    // One step of the hash is times 33, then xor with the character: 5381 * 33 is 177573, and xor
    // 97 makes 177604.
    EXPECT_EQ(Gui::Hash("a"), (5381u * 33u) ^ 'a');
    // The xor leaves just the bits in which the keys differ, so a result of 1 also shows that the
    // upper halves, the name's hash, are equal.
    EXPECT_EQ(LogicalGuiInput::MakeKey("TurnLogic", 1) ^ LogicalGuiInput::MakeKey("TurnLogic", 0), 1u)
        << "the two turn logic keys differ only in the low 32 bits";
    EXPECT_EQ(LogicalGuiInput::MakeKey("TurnLogic", 0) >> 32, Gui::Hash("TurnLogic"));
}

// Each row: who is attached where, the answers, the event, and who hears it in order.
TEST(LogicalGuiInputRoutingTest, DispatchAsksTheNewestFirstStopsAtATakerAndFiltersUsersByTheMask)
{
    struct Case
    {
        const char* what;
        uint32_t mask;
        // Indexed by owner id. The owners are attached in the order 0, 1, 2, so the last entry
        // belongs to the newest, who is asked first.
        int32_t answers[3];
        int32_t user;
        int32_t wantAnswer;
        std::vector<std::string> heard;
    };
    // A user is tested against the bit of its number modulo 32: 35 leaves 3, and 1 << 3 lets it
    // through. User 3 against 1 << 2 finds its bit clear and no handler is called.
    const Case cases[] = {
        {"none takes it: all, newest first", ~0u, {0, 0, 0}, -1, 0, {"o2 14 7", "o1 14 7", "o0 14 7"}},
        {"the newest takes it: the rest hear nothing", ~0u, {0, 0, 1}, -1, 1, {"o2 14 7"}},
        {"the middle one takes it", ~0u, {0, 1, 0}, -1, 1, {"o2 14 7", "o1 14 7"}},
        {"user 3 through the mask 1 << 3", 1u << 3, {0, 0, 0}, 3, 0, {"o2 14 7", "o1 14 7", "o0 14 7"}},
        {"user 3 stopped by the mask 1 << 2", 1u << 2, {0, 0, 0}, 3, 0, {}},
        {"user 35 is bit 3", 1u << 3, {0, 0, 1}, 35, 1, {"o2 14 7"}},
    };
    for (const Case& c : cases)
    {
        // Made anew for each row, so that no handler, answer or mask carries over from the row
        // before.
        Round round;
        for (int i = 0; i < 3; ++i)
        {
            round.owners[size_t(i)].answer = c.answers[i];
            round.Attach(kNode_Skurl, i);
        }
        LogicalGuiInput::SetNodeUserMask(kNode_Skurl, c.mask);
        // A filtered event answers 0, just as one that nobody takes, so only the log tells the two
        // apart.
        EXPECT_EQ(Round::UserEvent(kNode_Skurl, c.user), c.wantAnswer) << c.what;
        EXPECT_EQ(g_heard, c.heard) << c.what;
    }
}

TEST(LogicalGuiInputRoutingTest, TheTickReachesMaskedAndDisabledNodesInTheTickOrder)
{
    // Eight owners, one for each node, with the node's number as id, so "o5" in the log means node
    // 5 was reached.
    Round round(8);
    for (uint32_t node = 0; node < kNodeCount; ++node)
    {
        round.Attach(node, int32_t(node));
        // Even nodes admit only bit 3 and odd ones only bit 2. The tick belongs to no user and
        // must pass both.
        LogicalGuiInput::SetNodeUserMask(node, node % 2 == 0 ? 1u << 3 : 1u << 2);
    }
    // This has to follow the attaching, which would turn the node on again.
    LogicalGuiInput::DisableNode(kNode_Gadget);
    LogicalGuiInput::Update();
    // The tick has an order of its own, neither by number nor down the parent chain: 0, 1, 5, 3,
    // 6, 7, 4, 2. It arrives as kind -1 with action -1.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"o0 -1 -1", "o1 -1 -1", "o5 -1 -1", "o3 -1 -1", "o6 -1 -1",
                                                 "o7 -1 -1", "o4 -1 -1", "o2 -1 -1"}));
}

TEST(LogicalGuiInputRoutingTest, TheTurnLockKeepsTheTurnNodeAndAttachingEnablesANode)
{
    Round round;
    LogicalGuiInput::SetTurnInputLock(1);
    LogicalGuiInput::DisableNode(kNode_Turn);
    EXPECT_TRUE(LogicalGuiInput::IsNodeEnabled(kNode_Turn)) << "locked: the turn node keeps its state";
    LogicalGuiInput::DisableNode(kNode_Gadget);
    EXPECT_FALSE(LogicalGuiInput::IsNodeEnabled(kNode_Gadget)) << "the lock is the turn node's only";
    LogicalGuiInput::SetTurnInputLock(0);
    LogicalGuiInput::DisableNode(kNode_Turn);
    EXPECT_FALSE(LogicalGuiInput::IsNodeEnabled(kNode_Turn));
    EXPECT_FALSE(NodeItem(kNode_Turn)->HasAnyFlag(0x2));

    // The gadget node is still off from the step above, so it is the attaching that turns it on,
    // in the router and on the item alike.
    round.Attach(kNode_Gadget, 0);
    EXPECT_TRUE(LogicalGuiInput::IsNodeEnabled(kNode_Gadget));
    EXPECT_TRUE(NodeItem(kNode_Gadget)->HasAnyFlag(0x2));
    // The second attach of the same key is deliberate; a duplicate entry would make the event
    // below sound twice.
    round.Attach(kNode_Gadget, 0);
    EXPECT_EQ(Round::UserEvent(kNode_Gadget, 0), 0);
    EXPECT_EQ(g_heard, std::vector<std::string>{"o0 14 7"}) << "a handler sits on a node once";

    g_heard.clear();
    LogicalGuiInput::RemoveHandlerFromNode(kNode_Gadget, "RoutingTest", 0);
    EXPECT_EQ(g_heard, std::vector<std::string>{"o0 -2 -1"}) << "the detach notice";
    EXPECT_TRUE(LogicalGuiInput::IsNodeEnabled(kNode_Gadget)) << "removing leaves the node on";
}

// The turn logic's services reach the router under "TurnLogic" 0 and 1.
TEST(LogicalGuiInputRoutingTest, TheTurnServicesRegisterAttachAndLockThroughTheRouter)
{
    Round round;
    TurnServices services;
    services.RegisterInputHandler("TurnLogic", 0);
    services.RegisterInputHandler("TurnLogic", 1);
    services.AttachInputHandler(0, kNode_Game);
    services.AttachInputHandler(1, kNode_Turn);
    EXPECT_TRUE(LogicalGuiInput::IsHandlerOnNode(kNode_Game, "TurnLogic", 0));
    EXPECT_TRUE(LogicalGuiInput::IsHandlerOnNode(kNode_Turn, "TurnLogic", 1));
    EXPECT_FALSE(LogicalGuiInput::IsHandlerOnNode(kNode_Turn, "TurnLogic", 0));
    services.SetTurnInputLock(true);
    EXPECT_TRUE(services.IsTurnInputLocked());
    // Goes through the services, yet obeys the same lock as a direct DisableNode: the turn node
    // stays on until the lock is released.
    services.SetNodeEnabled(kNode_Turn, false);
    EXPECT_TRUE(LogicalGuiInput::IsNodeEnabled(kNode_Turn));
    services.SetTurnInputLock(false);
    services.SetNodeEnabled(kNode_Turn, false);
    EXPECT_FALSE(LogicalGuiInput::IsNodeEnabled(kNode_Turn));
    services.SetNodeUserMask(kNode_Turn, 0x40u);
    EXPECT_EQ(NodeItem(kNode_Turn)->GetUserMask(), 0x40u);
    services.DetachInputHandler(1, kNode_Turn);
    EXPECT_FALSE(LogicalGuiInput::IsHandlerOnNode(kNode_Turn, "TurnLogic", 1));
    // Round takes out only its "RoutingTest" keys, and the registry outlives the round, so these
    // two would otherwise stay for later tests.
    LogicalGuiInput::UnregisterHandler("TurnLogic", 0, nullptr);
    LogicalGuiInput::UnregisterHandler("TurnLogic", 1, nullptr);
}

TEST(LogicalGuiInputRoutingTest, ASaveLoadsBackTheSameKeysInTheSameOrderAndTheSameText)
{
    Round round;
    // Attached out of id order on purpose. The text lists them oldest first as "2  0", while an
    // event asks them newest first, o0 and then o2; a load that sorted by id would be caught.
    round.Attach(kNode_Skurl, 2);
    round.Attach(kNode_Skurl, 0);
    round.Attach(kNode_Gadget, 1);
    LogicalGuiInput::DisableNode(kNode_Payload);
    const std::vector<uint8_t> saved = Save();
    const std::string text = static_cast<const char*>(LogicalGuiInput::ToString());
    EXPECT_EQ(text, "LogicalGuiInput( 0:Node(enabled,S=0,HL=[] 1:Node(enabled,S=0,HL=[] 2:Node(enabled,S=0,HL=[] "
                    "3:Node(enabled,S=2,HL=[ 2  0 ] 4:Node(enabled,S=1,HL=[ 1 ] 5:Node(disabled,S=0,HL=[] "
                    "6:Node(enabled,S=0,HL=[] 7:Node(enabled,S=0,HL=[] )");

    // Each change here differs from the save in its own way, a handler gone, a node turned on and
    // a handler added, and the load must undo all three.
    LogicalGuiInput::RemoveHandlerFromNode(kNode_Skurl, "RoutingTest", 2);
    LogicalGuiInput::EnableNode(kNode_Payload);
    round.Attach(kNode_Vehicle, 1);
    // The removal above has logged its detach notice; without this the check for silence during
    // the load would fail.
    g_heard.clear();
    ASSERT_EQ(Load(saved), S_OK);
    EXPECT_TRUE(g_heard.empty()) << "no detach notice for what a load replaces";
    EXPECT_EQ(std::string(static_cast<const char*>(LogicalGuiInput::ToString())), text);
    EXPECT_FALSE(NodeItem(kNode_Payload)->HasAnyFlag(0x2));
    EXPECT_EQ(Round::UserEvent(kNode_Skurl, 0), 0);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"o0 14 7", "o2 14 7"}));
}

// Bytes from a file or a peer: every node is read and every key checked before anything changes.
TEST(LogicalGuiInputRoutingTest, ALoadThatLiesChangesNoNodeAndFails)
{
    Round round;
    round.Attach(kNode_Skurl, 1);
    const std::string before = static_cast<const char*>(LogicalGuiInput::ToString());
    // Round registered this key, so wherever it stands once in a node, that node is acceptable.
    const uint64_t known = LogicalGuiInput::MakeKey("RoutingTest", 0);
    struct Case
    {
        const char* what;
        // The nodes before this one are written sound, and the bytes end with it.
        uint32_t badNode;
        uint32_t count;
        std::vector<uint64_t> keys;
    };
    const Case cases[] = {
        {"a count of 1000", 5, 1000, {}},
        {"a count of 65", 2, 65, {}},
        {"an unregistered key", 6, 2, {known, LogicalGuiInput::MakeKey("Nobody", 9)}},
        {"a key twice on a node", 7, 2, {known, known}},
        {"the stream ends inside a node", 4, 3, {known}},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes;
        // A node is one byte, a 32-bit count and its 64-bit keys, so a sound one here takes 13
        // bytes. The cut-off case has four of these, 52 bytes, then a count of 3 with a single
        // key: 65 bytes in all, two keys short.
        for (uint32_t node = 0; node < kNodeCount && node <= c.badNode; ++node)
        {
            bytes.push_back(0);
            if (node < c.badNode)
            {
                // The nodes before the bad one are sound, so a load that applied as it read
                // would have changed them.
                PutU32(&bytes, 1);
                PutU64(&bytes, known);
                continue;
            }
            PutU32(&bytes, c.count);
            for (uint64_t key : c.keys)
                PutU64(&bytes, key);
        }
        EXPECT_TRUE(FAILED(Load(bytes))) << c.what;
        // Skurl starts with id 1 while the sound nodes carry id 0, so any node applied too early
        // changes this text.
        EXPECT_EQ(std::string(static_cast<const char*>(LogicalGuiInput::ToString())), before) << c.what;
        EXPECT_TRUE(NodeItem(kNode_Game)->HasAnyFlag(0x2)) << c.what;
    }
}

// The registry outlives the round: a key registered again after a round start (a new owner with
// the same name and id) calls the new owner, never the freed one, and ids are the lowest free.
TEST(LogicalGuiInputRoutingTest, AKeyRegisteredAgainAfterARoundStartCallsItsNewOwner)
{
    Owner first{"first", 0};
    Owner second{"second", 0};
    // Asking does not reserve the id. It moves on once a handler is registered under it, and comes
    // back at the end when the key is taken out.
    const int32_t id = LogicalGuiInput::NewHandlerId();
    EXPECT_GE(id, 0x10000);
    EXPECT_EQ(LogicalGuiInput::RegisterHandler("RoutingTestOwner", id, Hear, &first), 0);
    EXPECT_EQ(LogicalGuiInput::NewHandlerId(), id + 1);
    LogicalGuiInput::Initialise();
    // The answer is 0 for a new key and 3 for one already registered, which shows that the key
    // survived Initialise. The new context replaces the old one.
    EXPECT_EQ(LogicalGuiInput::RegisterHandler("RoutingTestOwner", id, Hear, &second), 3);
    // The first owner goes, as an owner freed after the new one registered does.
    LogicalGuiInput::UnregisterHandler("RoutingTestOwner", id, &first);
    LogicalGuiInput::AddHandlerToNode(kNode_Payload, "RoutingTestOwner", id);
    g_heard.clear();
    LogicalGuiInput::DeliverToNode(kNode_Payload, 13, 4, 0.5f);
    EXPECT_EQ(g_heard, std::vector<std::string>{"second 13 4"});
    LogicalGuiInput::UnregisterHandler("RoutingTestOwner", id, &second);
    // Unregistering also takes the key off the nodes it sits on, without a separate
    // RemoveHandlerFromNode.
    EXPECT_FALSE(LogicalGuiInput::IsHandlerOnNode(kNode_Payload, "RoutingTestOwner", id));
    EXPECT_EQ(LogicalGuiInput::NewHandlerId(), id);
    g_heard.clear();
}
