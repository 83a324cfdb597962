#include "Skurls/AI/AIInfluenceMap.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_AIInfluenceMap = {
    0x51202BF7, 0x439B, 0x4DFF, {0x9B, 0xF3, 0x94, 0xA2, 0xD7, 0x2A, 0x21, 0xF8}};

HUX_GAME_CLASS_RECORD(AIInfluenceMap, XEntityClass, BaseManager)

IXUnknown* AIInfluenceMap::Create()
{
    return static_cast<IXSerializable*>(new AIInfluenceMap);
}

namespace
{
// The computer player's generator starts the same in every match: its draws never touch the
// match's, so replays and peers do not depend on them.
constexpr uint32_t kAIRandomSeed = 0x41495252;
} // namespace

AIInfluenceMap::AIInfluenceMap(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass())
{
    LogicalRandomSteps::Seed(m_random, kAIRandomSeed);
}

uint32_t AIInfluenceMap::RandomInt(uint32_t n)
{
    return LogicalRandomSteps::DrawInt(m_random, n);
}

void AIInfluenceMap::OnLandChanged(const XVector2f&) {}
