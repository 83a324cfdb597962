#include "Skurls/Payload/Animals/OldLadyPayload.h"

#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XApp/LogicalRandom.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_OldLadyPayload = {0x71D4F0B8, 0x2C93, 0x4A5E, {0xB6, 0x0D, 0x38, 0xA2, 0xE9, 0x5F, 0x14, 0x7B}};

HUX_GAME_CLASS_RECORD(OldLadyPayload, XEntityClass, AnimalPayload)
HUX_SNAPSHOT_BLOCK_DEFINE(OldLadyPayload, AnimalPayload, &m_block)

namespace
{
// "OldLady"
constexpr uint32_t kEquip_OldLady = 19;
} // namespace

IXUnknown* OldLadyPayload::Create()
{
    return static_cast<IXSerializable*>(new OldLadyPayload);
}

OldLadyPayload::OldLadyPayload(HuxClass* record) : AnimalPayload(record != nullptr ? record : GetStaticClass())
{
    m_block.nextInterval = 0.0f;
    m_block.releaseTimer = 0.0f;
}

OldLadyPayload::~OldLadyPayload() = default;

uint32_t OldLadyPayload::GetSourceEquip()
{
    return kEquip_OldLady;
}

// The gas keys are read at set-up as well as at every deployment: an old lady loaded into a world
// built afresh is never deployed there, and her random intervals are fractions of the delay.
void OldLadyPayload::Initialise()
{
    AnimalPayload::Initialise();
    ReadGas();
}

void OldLadyPayload::ReadGas()
{
    m_gasSound = XString();
    GetDefinitionText("?GasSound", &m_gasSound);
    m_gasDelay = 0.0f;
    GetDefinitionFloat("?GasDelay", &m_gasDelay);
}

void OldLadyPayload::Deploy(const PayloadSpawnDesc& description)
{
    AnimalPayload::Deploy(description);
    ReadGas();
    m_block.nextInterval = m_block.releaseTimer = m_gasDelay;
}

float OldLadyPayload::Update(float gameTime)
{
    const float step = AnimalPayload::Update(gameTime);
    if (!IsAliveNotDying() || IsSinking())
    {
        // Sinking, she is no longer worth watching and keeps nobody waiting.
        if (HasActivity())
        {
            SetActivityInterest(kInterest_None);
            SetActivityState(false);
        }
        return step;
    }
    TickTimer(m_block.releaseTimer);
    if (m_block.releaseTimer != 0.0f)
        return step;
    m_block.releaseTimer = m_block.nextInterval;
    m_block.nextInterval = LogicalRandom::GetFloat() * m_gasDelay;
    SpawnChainedPayloads(GetLandscapePosition(), -1, GetCurrentTime());
    if (IsSimulated() == 0 && !m_gasSound.IsEmpty())
        SoundMan::PlaySoundAt(m_gasSound, GetWorldPosition());
    return step;
}
