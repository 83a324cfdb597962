#include "Skurls/Gadgets/AimAngleHelper.h"

#include <cstring>

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_AimAngleHelper = {0x3B7D52E1, 0x94C6, 0x4A2F, {0x8D, 0x15, 0xE6, 0x70, 0x2C, 0xB9, 0x43, 0x5A}};

HUX_GAME_CLASS_RECORD(AimAngleHelper, XEntityClass, BaseEntity)

IXUnknown* AimAngleHelper::Create()
{
    return static_cast<IXSerializable*>(new AimAngleHelper);
}

AimAngleHelper::AimAngleHelper(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass())
{
    std::memset(&m_block, 0, sizeof(m_block));
    std::memset(&m_config, 0, sizeof(m_config));
}

AimAngleHelper::~AimAngleHelper() = default;

HUX_SNAPSHOT_BLOCK_DEFINE_KEEPING(AimAngleHelper, BaseEntity, &m_block, m_block.handlerId)

void AimAngleHelper::Initialise()
{
    BaseEntity::Initialise();
}

void AimAngleHelper::Load(HuxScript::Datum*, int32_t, float) {}
void AimAngleHelper::Activate(float) {}
void AimAngleHelper::Deactivate() {}
void AimAngleHelper::Update(ControlState*) {}

float AimAngleHelper::GetAimAngle(int32_t, XVector2f*)
{
    return 0.0f;
}

void AimAngleHelper::SetAimAngle(int32_t, float) {}
void AimAngleHelper::AddAimAngle(int32_t, float) {}
void AimAngleHelper::SetDropOriginOffset(const XVector2f&) {}
void AimAngleHelper::SetDropRadialOffset(const XVector2f&) {}

XVector2f AimAngleHelper::RotateDropOriginOffset(int32_t, float) const
{
    return XVector2f(0.0f, 0.0f);
}

XVector2f AimAngleHelper::RotateShellPositionOffset(int32_t, float) const
{
    return XVector2f(0.0f, 0.0f);
}

XVector2f AimAngleHelper::RotateDropRadialOffset(int32_t, float) const
{
    return XVector2f(0.0f, 0.0f);
}

XVector2f AimAngleHelper::RotateShellOffset(float) const
{
    return XVector2f(0.0f, 0.0f);
}

float AimAngleHelper::GetWedgeMin(uint32_t) const
{
    return 0.0f;
}

float AimAngleHelper::GetWedgeMax(uint32_t) const
{
    return 0.0f;
}

void AimAngleHelper::GetAnimationBlend(const char** name, float* blend)
{
    if (name != nullptr)
        *name = "";
    if (blend != nullptr)
        *blend = 0.0f;
}

void AimAngleHelper::StartAnimationTransition() {}
void AimAngleHelper::SetShowReticle(bool) {}

void AimAngleHelper::PostSnapshotLoad()
{
    BaseEntity::PostSnapshotLoad();
}

void AimAngleHelper::OnInput(void*, int32_t, int32_t, float) {}
void AimAngleHelper::ResetInputs() {}
