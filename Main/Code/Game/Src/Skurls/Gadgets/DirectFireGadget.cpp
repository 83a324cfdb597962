#include "Skurls/Gadgets/DirectFireGadget.h"

#include <cstring>

#include "Skurls/Creature/ControlState.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_DirectFireGadget = {0x6C1E8B54, 0x2F3A, 0x4D97, {0xB1, 0x0C, 0x7E, 0x45, 0x9A, 0x23, 0xD8, 0x61}};

HUX_GAME_CLASS_RECORD(DirectFireGadget, XEntityClass, AngledGadget)

HUX_SNAPSHOT_BLOCK_DEFINE(DirectFireGadget, AngledGadget, &m_fire)

IXUnknown* DirectFireGadget::Create()
{
    return static_cast<IXSerializable*>(new DirectFireGadget);
}

DirectFireGadget::DirectFireGadget(HuxClass* record) : AngledGadget(record != nullptr ? record : GetStaticClass())
{
    std::memset(static_cast<void*>(&m_fire), 0, sizeof(m_fire));
    m_fire.shellEffectId = -1;
}

DirectFireGadget::~DirectFireGadget() = default;

void DirectFireGadget::Initialise() { AngledGadget::Initialise(); }
int32_t DirectFireGadget::GetRunState() { return AngledGadget::GetRunState(); }
float DirectFireGadget::Update(float gameTime) { return AngledGadget::Update(gameTime); }
float DirectFireGadget::RenderUpdate(float renderTime) { return AngledGadget::RenderUpdate(renderTime); }
void DirectFireGadget::SetUp(uint32_t equipIndex, const HuxScript::Datum* definition)
{
    AngledGadget::SetUp(equipIndex, definition);
}
void DirectFireGadget::Equip(ControlState* control) { AngledGadget::Equip(control); }
void DirectFireGadget::Unequip(ControlState* control) { AngledGadget::Unequip(control); }
void DirectFireGadget::UpdateControl(ControlState& control) { AngledGadget::UpdateControl(control); }
void DirectFireGadget::AdvanceState(ControlState* control) { AngledGadget::AdvanceState(control); }
void DirectFireGadget::OnReady(ControlState& control) { AngledGadget::OnReady(control); }
void DirectFireGadget::OnTriggered(ControlState& control) { AngledGadget::OnTriggered(control); }
void DirectFireGadget::OnFiring(ControlState& control) { AngledGadget::OnFiring(control); }
void DirectFireGadget::OnShutdown(ControlState& control) { AngledGadget::OnShutdown(control); }
void DirectFireGadget::ShowShot(ControlState& control) { AngledGadget::ShowShot(control); }
int32_t DirectFireGadget::GetNumBullets() { return 0; }
void DirectFireGadget::FireBullet(ControlState& control) { (void)control; }
float DirectFireGadget::HitTest(int32_t, int32_t, const XVector2f&, const XVector2f&, HitResult* result)
{
    if (result != nullptr)
        *result = HitResult{};
    return -1.0f;
}
float DirectFireGadget::TestEntityHits(int32_t, int32_t, const XVector2f&, const XVector2f&, HitResult* result)
{
    if (result != nullptr)
        *result = HitResult{};
    return -1.0f;
}
void DirectFireGadget::PlayFireSound(const ControlState*) {}
void DirectFireGadget::FireTracer(const ControlState&, const XVector2f&) {}
void DirectFireGadget::UpdatePoints(const ControlState&) {}
void DirectFireGadget::UpdateLaserSight(const ControlState&) {}
void DirectFireGadget::HideLaserSight() {}
void DirectFireGadget::StopShellEffect() {}
void DirectFireGadget::StopDancing() {}
void DirectFireGadget::PlayPendingSounds() {}
