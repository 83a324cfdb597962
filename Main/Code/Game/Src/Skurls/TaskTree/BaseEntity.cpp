/*
 * Registers the entity class under its id and gives its hooks defaults that do nothing, so a
 * derived entity overrides just what it needs.
 */
#include "Skurls/TaskTree/BaseEntity.h"

#include "Skurls/App/SkurlsModule.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_BaseEntity = {0x2E9D6A13, 0x5F70, 0x4B2C, {0xA4, 0x8B, 0x77, 0x1C, 0xE0, 0x3D, 0x95, 0x62}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "BaseEntity", 0, sizeof(BaseEntity), &CLSID_BaseEntity, &g_GameModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(BaseEntity::GetStaticClass());
} // namespace

HuxClass* BaseEntity::GetStaticClass()
{
    // Built on the first call, so a registrar in another source file can ask for it before this
    // file's own statics are set up.
    static XEntityClass record(&kDescriptor, TaskObject::GetStaticClass(), &BaseEntity::Create);
    return &record;
}

IXUnknown* BaseEntity::Create()
{
    // CreateTaskOfKind casts back through IXSerializable too; the two paths must match.
    return static_cast<IXSerializable*>(new BaseEntity);
}

BaseEntity::BaseEntity(HuxClass* record) : TaskObject(record != nullptr ? record : GetStaticClass()) {}

int32_t BaseEntity::GetRunState()
{
    return 1;
}

float BaseEntity::Update(float)
{
    return 1.0f;
}

void BaseEntity::GetTrackedValue(uint32_t, void*) {}

void BaseEntity::SetTrackedValue(uint32_t, const void*) {}

BaseEntity* BaseEntity::Find(uint32_t handle)
{
    // Not every registered object need be an entity.
    return dynamic_cast<BaseEntity*>(Trackable::Find(handle));
}
