/*
 * Steps the mask service through its start-up and answers look-ups by id. Both update callbacks
 * share m_state: either one moves it from 0 to 1, the frame side loads the sheet in state 1, the
 * logic side builds the masks in state 2, and the frame side ends with state 4.
 */
#include "Skurls/Physics/Collision/CollisionMasks.h"

#include "Skurls/App/SkurlsModule.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_CollisionMasks = {
    0x3F6B92D1, 0x7A48, 0x4E15, {0xB3, 0x0C, 0x58, 0xE2, 0x91, 0x6D, 0xA4, 0x27}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "CollisionMasks", 0, sizeof(CollisionMasks), &CLSID_CollisionMasks, &g_GameModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(CollisionMasks::GetStaticClass());
} // namespace

HuxClass* CollisionMasks::GetStaticClass()
{
    static XServiceClass record(&kDescriptor, Service::GetStaticClass(), &CollisionMasks::Create);
    return &record;
}

IXUnknown* CollisionMasks::Create()
{
    return static_cast<IXSerializable*>(new CollisionMasks);
}

CollisionMasks::CollisionMasks() : Service(GetStaticClass()) {}

CollisionMasks::~CollisionMasks()
{
    // No reader finds the service while its masks are being freed.
    Withdraw();
}

const CollisionMask* CollisionMasks::GetMask(int32_t id) const
{
    if (id <= kMaskId_None || id >= kMaskCount)
        return nullptr;
    return m_masks[size_t(id)].get();
}

uint32_t CollisionMasks::GetUpdateFlags()
{
    return kTaskUpdateFlag_Scheduled | kTaskUpdateFlag_EveryFrame;
}

float CollisionMasks::UpdateScheduled(float)
{
    if (m_state == kState_SheetLoaded)
        BuildMasks();
    // BuildMasks leaves the state alone; it moves on here, once the masks are in place.
    if (m_state == kState_Created || m_state == kState_SheetLoaded)
        ++m_state;
    return kTaskLogicStep;
}

float CollisionMasks::UpdateEveryFrame(float)
{
    if (m_state == kState_Started)
        LoadMaskSheet();
    // State 0 only becomes 1 here, because the load was tested first; the sheet is read on a later
    // frame call.
    if (m_state == kState_Created || m_state == kState_Started || m_state == kState_Built)
        ++m_state;
    return 0.0f;
}
