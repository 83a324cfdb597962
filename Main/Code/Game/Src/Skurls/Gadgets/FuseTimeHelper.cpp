#include "Skurls/Gadgets/FuseTimeHelper.h"

#include <cstring>

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_FuseTimeHelper = {0x5E2A08C4, 0x71D3, 0x4B96, {0xA2, 0x6F, 0x19, 0x8B, 0xD4, 0x37, 0xE0, 0x6C}};

HUX_GAME_CLASS_RECORD(FuseTimeHelper, XEntityClass, BaseEntity)

IXUnknown* FuseTimeHelper::Create()
{
    return static_cast<IXSerializable*>(new FuseTimeHelper);
}

FuseTimeHelper::FuseTimeHelper(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass())
{
    std::memset(&m_block, 0, sizeof(m_block));
    m_block.count = 1;
    m_block.values[0] = 1.0f;
    m_block.allianceFilter = -1;
}

FuseTimeHelper::~FuseTimeHelper() = default;

HUX_SNAPSHOT_BLOCK_DEFINE_KEEPING(FuseTimeHelper, BaseEntity, &m_block, m_block.handlerId)

void FuseTimeHelper::Initialise()
{
    BaseEntity::Initialise();
}

void FuseTimeHelper::Load(HuxScript::Datum*, int32_t) {}
void FuseTimeHelper::Cycle() {}

float FuseTimeHelper::GetValue() const
{
    return m_block.values[m_block.currentIndex < kMaxValues ? m_block.currentIndex : 0];
}

void FuseTimeHelper::SetIndex(uint32_t) {}
void FuseTimeHelper::SelectNearest(float) {}
void FuseTimeHelper::ResetInput() {}
void FuseTimeHelper::OnInput(void*, int32_t, int32_t, float) {}
void FuseTimeHelper::ShowAndRemember() {}
