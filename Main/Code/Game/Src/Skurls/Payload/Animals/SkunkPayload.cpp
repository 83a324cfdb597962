/*
 * Turns a single fire button into a two-stage payload: one press lights the fuse and starts a
 * repeating release, and a press while that runs explodes the skunk. OnInput only stores button
 * events in the latch; Update reads them after the animal's own step and drives EmitPoison through
 * poisonTimer. Deploy clears the latch and starts listening, Kill stops it, and a snapshot load
 * sets it again from the loaded state.
 */
#include "Skurls/Payload/Animals/SkunkPayload.h"

#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_SkunkPayload = {0xE2A9375C, 0x91F4, 0x4C08, {0x83, 0x5E, 0xAD, 0x62, 0x0B, 0xF7, 0x39, 0x16}};

HUX_GAME_CLASS_RECORD(SkunkPayload, XEntityClass, AnimalPayload)
HUX_SNAPSHOT_BLOCK_DEFINE(SkunkPayload, AnimalPayload, &m_block)

namespace
{
constexpr const char* kHandlerName = "SkunkPayload";
// "Skunk"
constexpr uint32_t kEquip_Skunk = 53;
constexpr const char* const kActions[] = {"SkurlFireWeapon"};
// Negative because 0.0f already means that a release is due.
constexpr float kOff = -1.0f;

InputActionSlotMap& ActionSlots()
{
    static InputActionSlotMap slots(kActions, 1);
    return slots;
}
} // namespace

IXUnknown* SkunkPayload::Create()
{
    return static_cast<IXSerializable*>(new SkunkPayload);
}

SkunkPayload::SkunkPayload(HuxClass* record) : AnimalPayload(record != nullptr ? record : GetStaticClass())
{
    m_block.input.Clear();
}

// Unregistering only takes the handler away while this skunk still holds it.
SkunkPayload::~SkunkPayload()
{
    LogicalGuiInput::UnregisterHandler(kHandlerName, kHandlerId, this);
}

uint32_t SkunkPayload::GetSourceEquip()
{
    return kEquip_Skunk;
}

void SkunkPayload::Initialise()
{
    AnimalPayload::Initialise();
    LogicalGuiInput::RegisterHandler(kHandlerName, kHandlerId, &SkunkPayload::OnInput, this);
}

void SkunkPayload::Deploy(const PayloadSpawnDesc& description)
{
    AnimalPayload::Deploy(description);
    // The press that set a skunk off before stays in its latch; a new deployment starts afresh.
    m_block.input.Apply(InputSlots::kEvent_FullReset, 0, 0.0f);
    SetListening(kHandlerName, kHandlerId, true);
    m_block.poisonTimer = kOff;
}

int32_t SkunkPayload::OnInput(void* context, int32_t kind, int32_t action, float value)
{
    static_cast<SkunkPayload*>(context)->m_block.input.Route(ActionSlots(), kind, action, value);
    return 0;
}

float SkunkPayload::Update(float gameTime)
{
    AnimalPayload::Update(gameTime);
    // A dying or sinking skunk neither ticks its timer nor acts on a press.
    if (!IsAliveNotDying() || IsSinkingNow())
        return kLogicStep;
    float t = m_block.poisonTimer;
    TickTimer(t);
    m_block.poisonTimer = t;
    // A release that is due goes out before the press is read, so it still happens on the update
    // whose press explodes the skunk.
    if (t != kOff)
        EmitPoison();
    if (m_block.input.WasPressed(0))
    {
        if (t == kOff)
        {
            float fuse = 0.0f;
            GetDefinitionFloat("?PoisonTriggerFuseTimeSecs", &fuse);
            // With the timer off this call only arms it; the first payloads follow when it has run
            // down.
            EmitPoison();
            SetFuseTime(fuse);
        }
        else
            Explode(GetLandscapePosition());
    }
    return kLogicStep;
}

// The timer picks the case: kOff arms it, exactly 0.0f releases and arms it again, and other
// values wait.
void SkunkPayload::EmitPoison()
{
    if (IsExplosionSuppressed())
        return;
    if (m_block.poisonTimer == kOff)
    {
        m_block.poisonTimer = kReleaseSeconds;
        return;
    }
    if (m_block.poisonTimer != 0.0f)
        return;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    GetDefinitionFloat("?PoisonOffsetFaceX", &offsetX);
    GetDefinitionFloat("?PoisonOffsetY", &offsetY);
    const XVector2f at = GetLandscapePosition();
    // The X offset is mirrored by the facing: with an offset of 10 and a sign of -1, a skunk at x
    // 100 releases at x 90.
    SpawnChainedPayloads({at.x + offsetX * GetFacingSign(), at.y + offsetY}, -1, GetCurrentTime());
    m_block.poisonTimer = kReleaseSeconds;
}

void SkunkPayload::PostSnapshotLoad()
{
    AnimalPayload::PostSnapshotLoad();
    SetListening(kHandlerName, kHandlerId, ListensToInput());
}

void SkunkPayload::Kill()
{
    SetListening(kHandlerName, kHandlerId, false);
    AnimalPayload::Kill();
}
