#include "Skurls/Match/Flow/BaseTurnEnder.h"

#include <atomic>

#include "Skurls/Match/MatchClassIds.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

HUX_GAME_CLASS_RECORD(BaseTurnEnder, XEntityClass, BaseFlowEnder)

namespace
{
constinit std::atomic<BaseTurnEnder*> s_pInstance{nullptr};
}

BaseTurnEnder* BaseTurnEnder::GetInstance()
{
    return s_pInstance.load(std::memory_order_acquire);
}

IXUnknown* BaseTurnEnder::Create()
{
    return static_cast<IXSerializable*>(new BaseTurnEnder);
}

BaseTurnEnder::BaseTurnEnder(HuxClass* record) : BaseFlowEnder(record != nullptr ? record : GetStaticClass())
{
    s_pInstance.store(this, std::memory_order_release);
}

BaseTurnEnder::~BaseTurnEnder()
{
    BaseTurnEnder* self = this;
    s_pInstance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}
