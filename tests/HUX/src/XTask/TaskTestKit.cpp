/*
 * Holds what the task tests share: a log of probe calls, a count of destroyed probes, the class
 * records of the probe classes, and the set-up of the task manager under test. Probes append to
 * the log as the manager runs them, and tests read it back through the filtering helpers. Records
 * are function-local statics, so a derived record can ask for its parent's record while it is
 * being built. SetUp empties the log and builds a manager, but leaves the destruction count as it
 * was.
 */
#include "TaskTestKit.h"

#include "XBase/HuxClassRegistrar.h"
#include "XBase/XEntityClass.h"
#include "XBase/XLogicEntityClass.h"
#include "XBase/XServiceClass.h"

namespace TaskTestKit
{
namespace
{
// The descriptors are constexpr, so they are complete before the registrars below run during
// start-up.
#define PROBE_DESCRIPTOR(var, name)                                                                          \
    constexpr HuxClassDescriptor var = {name, 0, 0, nullptr, nullptr, 0, 0, 0, nullptr}
PROBE_DESCRIPTOR(kService, "ProbeService");
PROBE_DESCRIPTOR(kEntity, "ProbeEntity");
PROBE_DESCRIPTOR(kEntityChild, "ProbeEntityChild");
PROBE_DESCRIPTOR(kEntityGrand, "ProbeEntityGrand");
PROBE_DESCRIPTOR(kLogic, "ProbeLogic");
PROBE_DESCRIPTOR(kMetaKind, "ProbeMetaKind");
PROBE_DESCRIPTOR(kAlpha, "Alpha");
PROBE_DESCRIPTOR(kBeta, "Beta");
#undef PROBE_DESCRIPTOR

// Building a registrar calls the accessor, which creates the record on first use and, through it,
// any probe record it derives from.
HuxClassRegistrar s_service(ServiceRecord());
HuxClassRegistrar s_entity(EntityRecord());
HuxClassRegistrar s_entityChild(EntityChildRecord());
HuxClassRegistrar s_entityGrand(EntityGrandRecord());
HuxClassRegistrar s_logic(LogicRecord());
HuxClassRegistrar s_metaKind(MetaKindRecord());
HuxClassRegistrar s_alpha(AlphaRecord());
HuxClassRegistrar s_beta(BetaRecord());
} // namespace

std::vector<Call>& Calls()
{
    static std::vector<Call> calls;
    return calls;
}

std::vector<std::string> Names(char what)
{
    std::vector<std::string> names;
    for (const Call& call : Calls())
        if (call.what == what)
            names.push_back(call.who);
    return names;
}

bool AllRanWith(char what, TaskUpdateEnum type)
{
    // Without this flag a log holding no call of the kind would pass as if all had matched.
    bool any = false;
    for (const Call& call : Calls())
    {
        if (call.what != what)
            continue;
        if (call.detail != static_cast<uint32_t>(type))
            return false;
        any = true;
    }
    return any;
}

int& Destroyed()
{
    static int count = 0;
    return count;
}

HuxClass* ServiceRecord()
{
    static XServiceClass record(&kService, Service::GetStaticClass(), nullptr);
    return &record;
}
HuxClass* EntityRecord()
{
    static XEntityClass record(&kEntity, Entity::GetStaticClass(), nullptr);
    return &record;
}
HuxClass* EntityChildRecord()
{
    static XEntityClass record(&kEntityChild, EntityRecord(), nullptr);
    return &record;
}
HuxClass* EntityGrandRecord()
{
    static XEntityClass record(&kEntityGrand, EntityChildRecord(), nullptr);
    return &record;
}
HuxClass* LogicRecord()
{
    static XLogicEntityClass record(&kLogic, LogicEntity::GetStaticClass(), nullptr);
    return &record;
}
HuxClass* MetaKindRecord()
{
    static HuxClass record(&kMetaKind, BaseTask::GetStaticClass(), nullptr, nullptr, kHuxKind_Meta);
    return &record;
}
HuxClass* AlphaRecord()
{
    static XEntityClass record(&kAlpha, Entity::GetStaticClass(), nullptr);
    return &record;
}
HuxClass* BetaRecord()
{
    static XEntityClass record(&kBeta, Entity::GetStaticClass(), nullptr);
    return &record;
}

void ManagerTest::SetUp()
{
    Calls().clear();
    ASSERT_TRUE(Rebuild(Sizes{}));
}

void ManagerTest::TearDown()
{
    if (manager != nullptr)
        manager->Release();
    manager = nullptr;
}

bool ManagerTest::Rebuild(const Sizes& sizes, uint8_t useUpdateFlags)
{
    if (manager != nullptr)
        manager->Release();
    m_settings[0] = {"Core.MaxTasks", sizes.maxTasks};
    m_settings[1] = {"Core.MaxLogicTasks", sizes.maxLogic};
    m_settings[2] = {"Core.MaxServiceTasks", sizes.maxServices};
    m_settings[3] = {"Core.MessageBufferSize", sizes.bufferSize};
    // InitialiseFrom gets no element count, so a null pair closes the list.
    m_settings[4] = {nullptr, nullptr};
    manager = new TaskManager;
    // The fixture holds this reference until TearDown or the next Rebuild releases it, even when
    // the set-up refuses the sizes.
    manager->AddRef();
    const bool built = SUCCEEDED(manager->InitialiseFrom(m_settings));
    manager->SetUseUpdateFlags(useUpdateFlags);
    return built;
}
} // namespace TaskTestKit
