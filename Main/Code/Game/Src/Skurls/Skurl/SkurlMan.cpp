/*
 * Registers the manager's class, creates the manager and attaches its tracker on initialisation.
 * The creature queries and turn steps are virtual and have no creature to work on here, so they
 * answer null, false or -1 and change nothing.
 */
#include "Skurls/Skurl/SkurlMan.h"

#include "Skurls/Creature/SkurlTracker.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_SkurlMan = {0x8B6A7DD9, 0xF4D3, 0x450E, {0x90, 0xDA, 0x23, 0xD7, 0x04, 0xED, 0xC7, 0x6A}};

HUX_GAME_CLASS_RECORD(SkurlMan, XEntityClass, BaseManager)

IXUnknown* SkurlMan::Create()
{
    // The conversion goes by way of IXSerializable, so that base's IXUnknown is the one returned.
    return static_cast<IXSerializable*>(new SkurlMan);
}

SkurlMan::SkurlMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}

void SkurlMan::Initialise()
{
    BaseManager::Initialise();
    // A repeated call keeps the tracker already attached instead of adding a second child.
    if (m_tracker != nullptr)
        return;
    // First among the children, so it follows the creatures in the tree's order of updates.
    m_tracker = static_cast<SkurlTracker*>(
        AttachTaskOfKind(this, CLSID_SkurlTracker, SkurlTracker::GetStaticClass(), "SkurlMan", "creature tracker"));
}

BaseEntity* SkurlMan::GetCurrentSkurl()
{
    return nullptr;
}

BaseEntity* SkurlMan::GetSkurl(uint32_t, int32_t)
{
    return nullptr;
}

bool SkurlMan::IsAnySkurlBusy(bool)
{
    return false;
}

bool SkurlMan::IsAnySkurlSettling()
{
    return false;
}

void SkurlMan::BeginTurn() {}
void SkurlMan::SetAllAtRest() {}
void SkurlMan::ApplyPendingDamage() {}

int32_t SkurlMan::FindDyingSkurl()
{
    return -1;
}

void SkurlMan::StartDeathSequence(int32_t) {}
