/*
 * Lets a player set off a bouncing bomb, or one of its fragments, by pressing the fire action
 * again. Both classes come from one macro and share a trigger object that registers an input
 * handler, stores the routed input in its block and hands out each press once. Initialise
 * registers the handler, Deploy picks the input slot and starts listening, and Update takes the
 * press and explodes. Kill stops the listening and the destructor removes the handler, which holds
 * a raw pointer to the payload. After a snapshot load, listening is set again from the loaded life
 * state.
 */
#include "Skurls/Payload/Bombs/SuperBananaPayloads.h"

#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Payload/Bombs/FragmentingPayloads.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_SuperBananaBombPayload = {0x8C1093C9, 0xE146, 0x4A6D, {0xB3, 0xD4, 0x48, 0x17, 0x36, 0x56, 0xD2, 0x2B}};
const CLSID CLSID_SuperBananaFragmentPayload = {
    0xFC33309E, 0xD9DB, 0x4183, {0x94, 0x50, 0x13, 0x62, 0x0A, 0x95, 0xEF, 0x78}};

// The trigger's block is what each class saves in front of the missile's. The handler id is named
// apart because it belongs to this object's own registration: Listen and Unregister find the
// handler by it, so an id taken from a saved block would not match the live one.
HUX_GAME_CLASS_RECORD(SuperBananaBombPayload, XEntityClass, MissilePayload)
HUX_GAME_CLASS_RECORD(SuperBananaFragmentPayload, XEntityClass, MissilePayload)
HUX_SNAPSHOT_BLOCK_DEFINE_KEEPING(SuperBananaBombPayload, MissilePayload, &m_trigger.GetBlock(),
                                  m_trigger.GetBlock().handlerId)
HUX_SNAPSHOT_BLOCK_DEFINE_KEEPING(SuperBananaFragmentPayload, MissilePayload, &m_trigger.GetBlock(),
                                  m_trigger.GetBlock().handlerId)

namespace
{
// Slot 0 follows the primary gadget's trigger, slot 1 the secondary's.
constexpr const char* const kActions[] = {"SkurlFireWeapon", "SkurlAltFireWeapon"};
// "SuperBananaBomb", "SuperBananaFragment"
constexpr uint32_t kEquip_SuperBananaBomb = 42;
// The two equipment numbers are what GetSourceEquip returns, and so choose the row each class is
// configured from.
constexpr uint32_t kEquip_SuperBananaFragment = 62;
} // namespace

// ---- the trigger both share ----

void SuperBananaTrigger::Register(void* context, int32_t (*callback)(void*, int32_t, int32_t, float))
{
    // Initialise may run more than once. The old handler has to go before the next line replaces
    // its id, or it could no longer be found and would stay registered with this context.
    Unregister(context);
    // A fresh id for each registration keeps payloads of the same class apart, as they all share
    // one handler name.
    m_block.handlerId = LogicalGuiInput::NewHandlerId();
    LogicalGuiInput::RegisterHandler(m_name, m_block.handlerId, callback, context);
}

// The context passed here must be the one given to Register, which is the payload itself.
void SuperBananaTrigger::Unregister(const void* context)
{
    // An id of 0 means nothing was registered, as when a payload is destroyed without having been
    // initialised.
    if (m_block.handlerId != 0)
        LogicalGuiInput::UnregisterHandler(m_name, m_block.handlerId, context);
}

// Switches the registered handler on or off without removing it. Deploy turns it on, Kill turns it
// off, and PostSnapshotLoad chooses by whether the loaded payload is alive. It needs the id from
// Register, so Initialise has to come before any of them.
void SuperBananaTrigger::Listen(MissilePayload& owner, bool on) const
{
    // A simulated payload leaves the input node untouched, for switching off as well as on.
    if (owner.IsSimulated() != 0)
        return;
    LogicalGuiInput::SetHandlerOnNode(kNode_Payload, m_name, m_block.handlerId, on);
}

// Reports a press and uses it up. Input arrives through the callback at any time and waits in the
// block until Update asks, so the explosion happens inside the payload's own step and not in the
// middle of input routing.
bool SuperBananaTrigger::TakePress()
{
    // Deploy copies this from SecondaryGadget: with 1, only "SkurlAltFireWeapon" counts, and a
    // press of "SkurlFireWeapon" lands in slot 0 and is ignored here.
    const uint32_t slot = m_block.inputSlot;
    if (!m_block.input.WasPressed(slot))
        return false;
    // Value and state are both cleared, so that one press is not reported again on the next step.
    // The other slot is left as it is.
    m_block.input.values[slot] = 0.0f;
    m_block.input.states[slot] = 0;
    return true;
}

// ---- the two classes ----

// Everything but the source equipment and whether the explosion chains is the same for both.
#define HUX_SUPER_BANANA_DEFINE(Name, Equip, Chain)                                                          \
    IXUnknown* Name::Create() { return static_cast<IXSerializable*>(new Name); }                             \
                                                                                                             \
    InputActionSlotMap& Name::ActionSlots()                                                                  \
    {                                                                                                        \
        static InputActionSlotMap slots(kActions, 2);                                                        \
        return slots;                                                                                        \
    }                                                                                                        \
                                                                                                             \
    Name::Name(HuxClass* record)                                                                             \
        : MissilePayload(record != nullptr ? record : GetStaticClass()), m_trigger(kHandlerName, ActionSlots()) \
    {                                                                                                        \
        SetCollision(kGroup_Missile, 3);                                                                     \
        SetOrientationMode(kOrient_Rolling);                                                                 \
        SetImpactMode(kImpact_Bouncing);                                                                     \
        SetChainOnExplosion(Chain);                                                                          \
        SetCollideMask(0);                                                                                   \
        SetExtraCollideGroups(FragmentingGroups::kSetB);                                                     \
        SetBounceSides(0);                                                                                   \
    }                                                                                                        \
                                                                                                             \
    /* The round that made the pool destroys it: no routing pass may call this payload after. */           \
    Name::~Name() { m_trigger.Unregister(this); }                                                            \
                                                                                                             \
    uint32_t Name::GetSourceEquip() { return (Equip); }                                                      \
                                                                                                             \
    void Name::Initialise()                                                                                  \
    {                                                                                                        \
        MissilePayload::Initialise();                                                                        \
        m_trigger.Register(this, &Name::OnInput);                                                            \
    }                                                                                                        \
                                                                                                             \
    void Name::Deploy(const PayloadSpawnDesc& description)                                                   \
    {                                                                                                        \
        MissilePayload::Deploy(description);                                                                 \
        m_trigger.GetBlock().inputSlot = description.SecondaryGadget;                                        \
        m_trigger.Listen(*this, true);                                                                       \
    }                                                                                                        \
                                                                                                             \
    int32_t Name::OnInput(void* context, int32_t kind, int32_t action, float value)                          \
    {                                                                                                        \
        static_cast<Name*>(context)->m_trigger.Route(kind, action, value);                                   \
        return 0;                                                                                            \
    }                                                                                                        \
                                                                                                             \
    float Name::Update(float gameTime)                                                                       \
    {                                                                                                        \
        const float step = MissilePayload::Update(gameTime);                                                 \
        if (GetLifeState() != kLife_Alive || IsSinkingNow())                                                 \
            return step;                                                                                     \
        if (m_trigger.TakePress())                                                                           \
            Explode(GetLandscapePosition());                                                                 \
        return step;                                                                                         \
    }                                                                                                        \
                                                                                                             \
    /* Who sits on the node travels in no snapshot: the loaded life says it. */                              \
    void Name::PostSnapshotLoad()                                                                            \
    {                                                                                                        \
        MissilePayload::PostSnapshotLoad();                                                                  \
        m_trigger.Listen(*this, GetLifeState() == kLife_Alive);                                              \
    }                                                                                                        \
                                                                                                             \
    void Name::Kill()                                                                                        \
    {                                                                                                        \
        m_trigger.Listen(*this, false);                                                                      \
        MissilePayload::Kill();                                                                              \
    }

// The last argument is the chaining: 1 lets the bomb's explosion chain, 0 ends the sequence at the
// fragment. In both classes Update runs the base first and leaves the press untaken when the
// payload is no longer alive or is sinking, so a press cannot explode it then. Each class has its
// own static slot map, shared by all its payloads. OnInput casts the context straight back to the
// class, so Register must be given a pointer of exactly that type. Kill stops listening before the
// base ends the payload's life.
HUX_SUPER_BANANA_DEFINE(SuperBananaBombPayload, kEquip_SuperBananaBomb, 1u)
HUX_SUPER_BANANA_DEFINE(SuperBananaFragmentPayload, kEquip_SuperBananaFragment, 0u)
