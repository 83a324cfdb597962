/*
 * Registers a debug entity class with the game module and implements its lifetime and its part in
 * snapshots. Initialise sets the state block and creates the sound and the keyboard, Update polls
 * the keyboard and OnDetached drops it. Saving, loading and comparing handle the entity's own
 * block first and pass BaseEntity the bytes after it, so size, order and field names must stay in
 * step.
 */
#include "Skurls/Debug/GeneralTestEntity.h"

#include "Skurls/Input/DebugKeyboard.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Snapshot/Snapshot.h"
#include "Skurls/Sound/BaseSound.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_GeneralTestEntity = {
    0x06C8A4F3, 0x1B5E, 0x4D27, {0xBE, 0x41, 0x90, 0x3A, 0x7F, 0x12, 0xC6, 0x5D}};

namespace
{
constexpr const char* kClassName = "GeneralTestEntity";
constexpr HuxClassDescriptor kDescriptor = {
    kClassName, 0, sizeof(GeneralTestEntity), &CLSID_GeneralTestEntity, &g_GameModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(GeneralTestEntity::GetStaticClass());

GeneralTestEntity* s_pInstance = nullptr;
constexpr uint32_t kBlock = sizeof(GeneralTestEntity::State);
} // namespace

HuxClass* GeneralTestEntity::GetStaticClass()
{
    // Local to the function, so the record is built at the first call, even when that comes from
    // the registrar during static initialisation.
    static XEntityClass record(&kDescriptor, BaseEntity::GetStaticClass(), &GeneralTestEntity::Create);
    return &record;
}

IXUnknown* GeneralTestEntity::Create()
{
    return static_cast<IXSerializable*>(new GeneralTestEntity);
}

GeneralTestEntity* GeneralTestEntity::GetInstance()
{
    return s_pInstance;
}

GeneralTestEntity::GeneralTestEntity() : BaseEntity(GetStaticClass())
{
    s_pInstance = this;
}

GeneralTestEntity::~GeneralTestEntity()
{
    // A newer instance may have taken the pointer over, and destroying an older one must not clear
    // it.
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

void GeneralTestEntity::Initialise()
{
    m_state = State{};
    m_state.index = -1;
    // A computer player's simulated copy makes no sound.
    if (IsSimulated() == 0)
    {
        m_pSound.Reset();
        m_pSound.Attach(BaseSound::Create(kTestSoundEvent, this));
    }
    m_pKeyboard = new DebugKeyboard;
}

float GeneralTestEntity::Update(float)
{
    if (m_pKeyboard)
        m_pKeyboard->Update();
    return 1.0f;
}

void GeneralTestEntity::OnDetached()
{
    m_pKeyboard.Reset();
}

uint32_t GeneralTestEntity::GetSnapshotSize(uint8_t flag)
{
    // With snapshots off, the size, save, load and compare methods all answer 0, so this entity
    // takes no room in the stream.
    return IsSnapshotEnabled() != 0 ? BaseEntity::GetSnapshotSize(flag) + kBlock : 0;
}

uint32_t GeneralTestEntity::SaveSnapshot(uint8_t* out)
{
    if (IsSnapshotEnabled() == 0)
        return 0;
    const uint32_t own = Snapshot::WriteBytes(kClassName, out, &m_state, kBlock);
    return own + BaseEntity::SaveSnapshot(out + own);
}

uint32_t GeneralTestEntity::LoadSnapshot(const uint8_t* in)
{
    if (IsSnapshotEnabled() == 0)
        return 0;
    uint32_t differing = 0;
    // Has to run before ReadBytes, which overwrites the state that the incoming bytes are compared
    // with.
    const uint8_t* from =
        Snapshot::ReportDiff(kClassName, &m_state, in, kBlock, IsDesyncChecked(), &differing);
    const uint32_t own = Snapshot::ReadBytes(&m_state, in, from, kBlock);
    return own + BaseEntity::LoadSnapshot(in + own);
}

uint32_t GeneralTestEntity::CompareSnapshot(const uint8_t* a, const uint8_t* b, SnapshotCompare* compare,
                                            uint32_t flags)
{
    if (IsSnapshotEnabled() == 0)
        return 0;
    const uint32_t own = Snapshot::CompareBytes(kClassName, a, b, kBlock, IsDesyncChecked(), compare);
    return own + BaseEntity::CompareSnapshot(a + own, b + own, compare, flags);
}

const char* GeneralTestEntity::GetSnapshotFieldName(uint32_t offset)
{
    // Offsets follow the saved order: 10 lies in this entity's block, while 30 becomes 30 - 24 = 6
    // in BaseEntity's part.
    return offset < kBlock ? kClassName : BaseEntity::GetSnapshotFieldName(offset - kBlock);
}

uint32_t GeneralTestEntity::GetSnapshotChecksum()
{
    return Snapshot::Checksum(&m_state, kBlock) + BaseEntity::GetSnapshotChecksum();
}

XString GeneralTestEntity::DescribeSnapshot()
{
    XString text;
    text.Format(" %08x ", Snapshot::Checksum(&m_state, kBlock));
    return text;
}
