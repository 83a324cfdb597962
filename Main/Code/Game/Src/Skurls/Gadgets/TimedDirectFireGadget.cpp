#include "Skurls/Gadgets/TimedDirectFireGadget.h"

#include <cstring>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Creature/ControlState.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XApp/GeneralRandom.h"
#include "XBase/XEntityClass.h"
#include "XMath/XFastMath.h"
#include "XMath/XMathFunctions.h"

const CLSID CLSID_TimedDirectFireGadget = {0x9A47C3E2, 0x5B18, 0x4F6D, {0x8E, 0x93, 0x21, 0xC7, 0x0B, 0x5D, 0xF4, 0x3A}};

HUX_GAME_CLASS_RECORD(TimedDirectFireGadget, XEntityClass, DirectFireGadget)

HUX_SNAPSHOT_BLOCK_DEFINE(TimedDirectFireGadget, DirectFireGadget, &m_timed)

IXUnknown* TimedDirectFireGadget::Create()
{
    return static_cast<IXSerializable*>(new TimedDirectFireGadget);
}

TimedDirectFireGadget::TimedDirectFireGadget(HuxClass* record)
    : DirectFireGadget(record != nullptr ? record : GetStaticClass())
{
    std::memset(static_cast<void*>(&m_timed), 0, sizeof(m_timed));
}

TimedDirectFireGadget::~TimedDirectFireGadget() = default;

void TimedDirectFireGadget::Initialise()
{
    DirectFireGadget::Initialise();
    m_beamMeshName = "";
    if (IsRealWorld())
        for (HuxPtr<BaseMesh>& beam : m_beams)
            if (!beam)
                beam = MakeChildMesh();
}

void TimedDirectFireGadget::SetUp(uint32_t equipIndex, const HuxScript::Datum* definition)
{
    DirectFireGadget::SetUp(equipIndex, definition);
    ReadTimetable();
}

void TimedDirectFireGadget::ReadDefinitionKeys()
{
    DirectFireGadget::ReadDefinitionKeys();
    ReadTimetable();
    // A gun loaded in use draws its beams as the saved one did.
    if (IsInUse())
        ReadBeams();
}

void TimedDirectFireGadget::Unequip(ControlState* control)
{
    DirectFireGadget::Unequip(control);
    for (HuxPtr<BaseMesh>& beam : m_beams)
        if (beam)
            beam->SetVisible(false);
    std::memset(m_timed.reserved, 0, sizeof(m_timed.reserved));
}

void TimedDirectFireGadget::Equip(ControlState* control)
{
    DirectFireGadget::Equip(control);
    ReadBeams();
}

void TimedDirectFireGadget::ReadBeams()
{
    m_beamMeshName = "";
    ReadText("BeamMesh", &m_beamMeshName);
    // A definition without a length draws the mesh at its own size.
    m_beamMeshLength = 1.0f;
    ReadFloat("BeamMeshLength", &m_beamMeshLength);
    if (!IsRealWorld())
        return;
    m_beamAnimation = -1;
    for (HuxPtr<BaseMesh>& beam : m_beams)
    {
        if (!beam)
            continue;
        if (!m_beamMeshName.IsEmpty())
        {
            beam->SetMeshName(m_beamMeshName);
            beam->SetRenderPass(kBeamRenderPass);
            m_beamAnimation = beam->GetAnimationIndex(kBeamAnimation);
        }
        else if (IsBeamLoaded(beam.Get()))
            beam->RequestReload();
    }
}

void TimedDirectFireGadget::UpdateControl(ControlState& control)
{
    DirectFireGadget::UpdateControl(control);
    if (m_beamMeshName.IsEmpty())
        return;
    for (HuxPtr<BaseMesh>& beam : m_beams)
    {
        if (!beam)
            continue;
        const bool playing = IsBeamLoaded(beam.Get()) && beam->IsVisible() && m_beamAnimation != -1 &&
                             beam->IsAnimationPlaying(m_beamAnimation) &&
                             beam->GetAnimationTime(m_beamAnimation) > 0.0f;
        if (!playing)
            beam->SetVisible(false);
    }
}

void TimedDirectFireGadget::FireBullet(ControlState& control)
{
    DirectFireGadget::FireBullet(control);
    if (!m_beamMeshName.IsEmpty() && IsRealWorld())
        DrawBeam(control);
}

bool TimedDirectFireGadget::IsBeamLoaded(const BaseMesh* beam)
{
    return beam != nullptr && beam->GetMeshName()[0] != 0;
}

void TimedDirectFireGadget::DrawBeam(const ControlState& control)
{
    const XVector2f start = GetMuzzlePoint();
    XVector2f direction{0.0f, 0.0f};
    AimAngleHelper* aim = GetAimHelper();
    const float degrees = aim != nullptr ? aim->GetAimAngle(control.facingRight, &direction) : 0.0f;
    HitResult hit{};
    float length = HitTest(control.skurlIndex, control.vehicleIndex, start, direction, &hit);
    SetHitKind(hit.kind);
    if (length < 0.0f)
    {
        float left = 0.0f;
        float right = 0.0f;
        if (const CameraMan* camera = CameraMan::GetInstance())
            camera->GetHorizontalLimits(&left, &right);
        length = right - left;
    }
    BaseMesh* beam = m_beams[m_timed.nextBeam % kBeams].Get();
    m_timed.nextBeam = (m_timed.nextBeam + 1) % kBeams;
    if (!IsBeamLoaded(beam))
        return;
    const float unit = m_beamMeshLength != 0.0f ? m_beamMeshLength : 1.0f;
    beam->SetScale(-(length / unit), 1.0f, kBeamDepthScale);
    beam->SetPosition2D(start.x, start.y);
    // The roll is only for the eye, drawn on this machine alone: the shared sequence stays untouched.
    const float roll = GeneralRandom::GetFloat();
    beam->SetRotation(roll * XMath::kPi, 0.0f, -(degrees + 90.0f) * XMath::kPi / 180.0f);
    beam->SetVisible(true);
    if (m_beamAnimation != -1)
    {
        beam->SetAnimationByIndex(m_beamAnimation, false, false, BaseMesh::kPlayOnce, 0, 1.0f, 0.0f);
        beam->StartAnimation(m_beamAnimation);
    }
    float pulse = 0.0f;
    ReadFloat("PulseSize", &pulse);
    if (CameraMan* camera = CameraMan::GetInstance())
        camera->SetZoomKick(pulse);
}

float TimedDirectFireGadget::GetFirstBulletDelay()
{
    return m_delays.empty() ? 0.0f : m_delays.front();
}

float TimedDirectFireGadget::GetBulletDelay()
{
    const uint32_t index = m_timed.bulletIndex;
    if (index != ~0u)
        m_timed.bulletIndex = index + 1;
    return index < m_delays.size() ? m_delays[index] : 0.0f;
}

int32_t TimedDirectFireGadget::GetNumBullets()
{
    m_timed.bulletIndex = 1;
    ReadTimetable();
    return int32_t(BoundVolley(uint32_t(m_delays.size()), "BulletTimes"));
}

void TimedDirectFireGadget::ReadTimetable()
{
    m_delays.clear();
    const HuxScript::Datum* section = GetGadgetSection();
    const HuxScript::Datum* times = section != nullptr ? section->Find("BulletTimes") : nullptr;
    if (times == nullptr)
        return;
    float previous = 0.0f;
    for (uint32_t i = 0; i < times->GetChildCount(); ++i)
    {
        float time = 0.0f;
        if (FAILED(HuxScript::ToNumber(times->GetChild(i), &time)))
            continue;
        m_delays.push_back(time - previous);
        previous = time;
    }
}
