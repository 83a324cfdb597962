/*
 * Sets the world up for a round's legacy creatures when the task initialises. The animation rate
 * is read first, then objects shared by all rounds are found or made under the tree's root, while
 * the two physics bodies hang under the task itself. Each shared object is looked up before it is
 * made, which is what keeps a second round from adding another. The base class is initialised
 * last, once these steps have run.
 */
#include "Skurls/Match/Flow/RezuzoZodadorada.h"

#include "Skurls/Equip/LegacyWeaponData.h"
#include "Skurls/Equip/LegacyWeapons.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Physics/LandPhysicsEntity.h"
#include "Skurls/Physics/OceanPhysicsEntity.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_RezuzoZodadorada = {
    0x33D7C853, 0x9240, 0x4817, {0xBD, 0x1D, 0xCD, 0x80, 0xCB, 0xC7, 0x16, 0x08}};

HUX_GAME_CLASS_RECORD(RezuzoZodadorada, XEntityClass, BaseEntity)

namespace
{
float g_legacyAnimRate = 1.0f;

// Under the root, unless one is already there from an earlier round.
void MakeUnderRoot(bool present, const CLSID& classId, HuxClass* base, const char* what)
{
    TaskMan* tasks = TaskMan::GetInstance();
    TaskObject* root = tasks != nullptr ? tasks->GetRootTask() : nullptr;
    // Without a task manager or a root nothing is made, and the caller is not told.
    if (present || root == nullptr)
        return;
    if (HuxPtr<TaskObject> task = CreateTaskOfKind(classId, base, "legacy set-up", what))
    {
        // Attached before Initialise, so the new task already has its place in the tree when its
        // own set-up runs.
        TaskMan::AttachChild(root, task);
        task->Initialise();
    }
}
bool IsChildOf(TaskObject* parent, const TaskObject* task)
{
    // Looks at direct children only; a task deeper in the tree counts as absent.
    for (TaskObject* child = parent->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (child == task)
            return true;
    }
    return false;
}

// The one table, hung under the root when it is not there yet, and filled afresh every round.
void SetUpLegacyWeaponData()
{
    TaskMan* tasks = TaskMan::GetInstance();
    TaskObject* root = tasks != nullptr ? tasks->GetRootTask() : nullptr;
    LegacyWeaponData* table = LegacyWeaponData::Get();
    if (table == nullptr)
        return;
    // A table already under the root is neither attached nor handed over a second time.
    if (root != nullptr && !IsChildOf(root, table))
    {
        TaskMan::AttachChild(root, table);
        LegacyWeaponData::HandOverToTree();
    }
    table->Initialise();
}
} // namespace

IXUnknown* RezuzoZodadorada::Create()
{
    return static_cast<IXSerializable*>(new RezuzoZodadorada);
}

RezuzoZodadorada::RezuzoZodadorada(HuxClass* record)
    : BaseEntity(record != nullptr ? record : GetStaticClass())
{
}

float RezuzoZodadorada::GetLegacyAnimRate()
{
    return g_legacyAnimRate;
}

void RezuzoZodadorada::SetLegacyAnimRate(float rate)
{
    g_legacyAnimRate = rate;
}

void RezuzoZodadorada::Initialise()
{
    GameVars::ToFloat("LegacySkurlsAnimRate", &g_legacyAnimRate);
    MakeUnderRoot(LegacyLandscape::GetInstance() != nullptr, CLSID_LegacyLandscape,
                  LegacyLandscape::GetStaticClass(), "legacy landscape");
    AttachTaskOfKind(this, CLSID_LandPhysicsEntity, LandPhysicsEntity::GetStaticClass(), "legacy set-up",
                     "land body");
    AttachTaskOfKind(this, CLSID_OceanPhysicsEntity, OceanPhysicsEntity::GetStaticClass(), "legacy set-up",
                     "ocean body");
    SetUpLegacyWeaponData();
    // Existing weapons only join the new round; the false below is right because this test has
    // just found none.
    if (LegacyWeapons* keys = LegacyWeapons::GetInstance())
        keys->AttachToRound();
    else
        MakeUnderRoot(false, CLSID_LegacyWeapons, LegacyWeapons::GetStaticClass(), "legacy weapons");
    BaseEntity::Initialise();
}
