#include "Skurls/Payload/Animals/SheepPayload.h"

#include <cstdio>

#include "HuxScript/DatumConvert.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_SheepPayload = {0x3E81C46A, 0x7D25, 0x4B90, {0xA4, 0x6F, 0x1B, 0xE8, 0x53, 0x0C, 0x97, 0xD2}};

HUX_GAME_CLASS_RECORD(SheepPayload, XEntityClass, AnimalPayload)
HUX_SNAPSHOT_BLOCK_DEFINE_KEEPING(SheepPayload, AnimalPayload, &m_block, m_block.handlerId)

namespace
{
constexpr const char* kHandlerName = "SheepPayload";
// "Sheep"
constexpr uint32_t kEquip_Sheep = 17;
constexpr const char* const kActions[] = {"SkurlFireWeapon", "SkurlAltFireWeapon"};

InputActionSlotMap& ActionSlots()
{
    static InputActionSlotMap slots(kActions, 2);
    return slots;
}
} // namespace

IXUnknown* SheepPayload::Create()
{
    return static_cast<IXSerializable*>(new SheepPayload);
}

SheepPayload::SheepPayload(HuxClass* record) : AnimalPayload(record != nullptr ? record : GetStaticClass())
{
    m_block.input.Clear();
    m_block.handlerId = 0;
    m_block.fireOnRelease = 0;
    m_block.reserved29[0] = m_block.reserved29[1] = m_block.reserved29[2] = 0;
}

// The round that made the pool destroys it: no node may call this sheep after that.
SheepPayload::~SheepPayload()
{
    if (m_block.handlerId != 0)
        LogicalGuiInput::UnregisterHandler(kHandlerName, int32_t(m_block.handlerId), this);
}

uint32_t SheepPayload::GetSourceEquip()
{
    return kEquip_Sheep;
}

void SheepPayload::Initialise()
{
    AnimalPayload::Initialise();
    // The training values and the trigger's key are required, as the walking keys are.
    const HuxScript::Datum* training = nullptr;
    GetDefinitionSection("TrainingRands", &training);
    for (uint32_t i = 0; i < kTrainingValues; ++i)
    {
        char key[8];
        std::snprintf(key, sizeof(key), "Rand%d", int(i));
        m_block.trainingValues[i] = 0.0f;
        if (training != nullptr)
            HuxScript::ToNumber(training, key, &m_block.trainingValues[i]);
    }
    if (m_block.handlerId != 0)
        LogicalGuiInput::UnregisterHandler(kHandlerName, int32_t(m_block.handlerId), this);
    m_block.handlerId = uint32_t(LogicalGuiInput::NewHandlerId());
    LogicalGuiInput::RegisterHandler(kHandlerName, int32_t(m_block.handlerId), &SheepPayload::OnInput, this);
}

void SheepPayload::Deploy(const PayloadSpawnDesc& description)
{
    AnimalPayload::Deploy(description);
    m_block.inputSlot = description.SecondaryGadget;
    bool fireOnRelease = false;
    GetDefinitionBool("FireOnRelease", &fireOnRelease);
    m_block.fireOnRelease = fireOnRelease ? 1 : 0;
    m_block.trainingIndex = 0;
    // A pooled sheep set off by its button left the room with that press still in its latch:
    // the next deployment must hear only its own presses.
    m_block.input.Apply(InputSlots::kEvent_FullReset, 0, 0.0f);
    SetListening(kHandlerName, int32_t(m_block.handlerId), true);
}

int32_t SheepPayload::OnInput(void* context, int32_t kind, int32_t action, float value)
{
    static_cast<SheepPayload*>(context)->m_block.input.Route(ActionSlots(), kind, action, value);
    return 0;
}

float SheepPayload::Update(float gameTime)
{
    AnimalPayload::Update(gameTime);
    const uint32_t slot = m_block.inputSlot;
    const bool trigger = m_block.fireOnRelease != 0 ? m_block.input.WasReleased(slot) : m_block.input.WasPressed(slot);
    if (IsAliveNotDying() && !IsSinkingNow() && trigger)
        Explode(GetLandscapePosition());
    return kLogicStep;
}

float SheepPayload::NextRandom()
{
    if (MatchSpec::GetMatchType() != kMatch_Training)
        return AnimalPayload::NextRandom();
    // The index comes from the block and a loaded one may be anything: it stays among the six.
    const uint32_t index = m_block.trainingIndex % kTrainingValues;
    m_block.trainingIndex = (index + 1) % kTrainingValues;
    return m_block.trainingValues[index];
}

void SheepPayload::PostSnapshotLoad()
{
    AnimalPayload::PostSnapshotLoad();
    // Which handlers sit on the node travels in no snapshot: the loaded life says it.
    SetListening(kHandlerName, int32_t(m_block.handlerId), ListensToInput());
}

void SheepPayload::Kill()
{
    SetListening(kHandlerName, int32_t(m_block.handlerId), false);
    AnimalPayload::Kill();
}
