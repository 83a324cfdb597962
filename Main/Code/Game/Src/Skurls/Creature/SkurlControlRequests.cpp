// The creature's side of its control record: the gadget's one-shot requests served in the
// record's order (3, 7, 9 before 8, 10, 5, 6, 2, 0, 15, 16, 17, 23, 24, 25, 26, 27 with 28),
// each bit cleared as it is served, then the modes and gadget flags the creature reads.
#include "Skurls/Creature/Skurl.h"

#include "Skurls/Creature/Poser/SkurlPoser.h"

namespace
{
// Takes a one-shot bit: true when it was set.
bool Take(ControlState& c, uint32_t bit)
{
    if (!c.TestRequest(bit))
        return false;
    c.SetRequest(bit, false);
    return true;
}
} // namespace

void Skurl::ServeControlRequests()
{
    ControlState& c = m_block.control;
    if (Take(c, 3))
        m_block.facing = c.facing == 1 ? 1 : -1;
    if (Take(c, 7))
        SetVelocityXY(c.newVelocity[0], c.newVelocity[1]);
    // A ground test goes with a move that is not a placement: no land 20 pixels below the
    // target refuses the move.
    if (c.TestRequest(8) && !c.TestRequest(10) && Take(c, 9))
    {
        const bool ground = FindCollisionAt({c.targetPosition[0], c.targetPosition[1] + 20.0f}) != nullptr;
        c.SetStatus(5, !ground);
        if (!ground)
        {
            TryMoveToXY(c.position[0], c.position[1]);
            c.SetRequest(8, false);
        }
    }
    if (Take(c, 8))
    {
        if (Take(c, 10))
            SetPositionXY(c.targetPosition[0], c.targetPosition[1]);
        else
            c.SetStatus(11, TryMoveToXY(c.targetPosition[0], c.targetPosition[1]));
    }
    if (Take(c, 5))
        ApplyImpulse(c.impulseA[0], c.impulseA[1], 0.0f);
    if (Take(c, 6))
        ApplyWorldImpulse({c.impulseB[0], c.impulseB[1]}, 0.0f);
    m_block.frameWindFactor = Take(c, 2) ? c.windFactor : 0.0f;
    SetWindFactor(m_block.frameWindFactor);
    m_block.frameAirDrag = Take(c, 0) ? c.airDrag : m_tuning.airDrag;
    SetAirDrag(m_block.frameAirDrag);
    if (Take(c, 15))
        m_block.ropeAngleFactor = 1.0f - c.angleDegrees / 180.0f;
    if (Take(c, 16))
        m_block.power = c.poseValue;
    if (Take(c, 17))
        m_block.aimValue = c.newAimValue;
    if (Take(c, 23))
        SetActivityInterest(c.activityInterest);
    if (Take(c, 24))
    {
        // Inside a building held by another alliance the destruction manager's girder test
        // would refuse the point; buildings come with their manager.
        c.SetStatus(10, !IsPositionBlocked({c.probePosition[0], c.probePosition[1]}));
    }
    // The poser takes its raw request and value once it reads them.
    Take(c, 25);
    Take(c, 26);
    if (Take(c, 28))
    {
        const bool forced = Take(c, 27);
        c.SetStatus(0, IsOnGround(forced));
    }
}

void Skurl::ApplyControlModes()
{
    ControlState& c = m_block.control;
    SetGravityScale(c.TestGadgetFlag(7) ? 1.0f : 0.0f);
    SetBounce(c.TestMode(7) ? m_tuning.bounceX : 0.0f);
    SetVerticalBounce(c.TestMode(7) ? m_tuning.bounceY : 0.0f);
    SetElasticWalls(c.TestGadgetFlag(8));
    m_block.ropeBoost = c.TestGadgetFlag(4) ? 1 : 0;
    if (c.TestGadgetFlag(5))
    {
        c.SetGadgetFlag(5, false);
        m_block.flagsA |= kA_EquipChanged;
        m_block.power = 0.0f;
    }
    if (c.TestGadgetFlag(13) && IsSimulated() == 0)
        c.SetGadgetFlag(13, false);
    if (c.TestGadgetFlag(0))
    {
        c.SetStatus(13, false);
        if (!c.TestGadgetFlag(2))
            m_block.fallDamageLevel = 0;
    }
    c.SetStatus(2, c.TestMode(20));
    c.SetStatus(14, c.TestGadgetFlag(3));
}
