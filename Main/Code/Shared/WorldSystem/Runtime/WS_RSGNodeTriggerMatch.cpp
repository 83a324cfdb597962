// How a trigger takes a world message: whether it reaches a condition (shape and entity filter)
// and whether the condition's rule lets it fire.
#include <cstring>

#include "WorldSystem/Runtime/WS_RSGNodeTrigger.h"
#include "WorldSystem/Runtime/WS_TriggerShapes.h"
#include "WorldSystem/Utility/WS_ShapeTests.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XMath/XMathFunctions.h"

namespace
{
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

// The given point supplies the first two values; the width is added to x and the height taken from
// y, so (10, 20) with 4 by 6 gives {10, 20, 14, 14}. Message and trigger boxes are both built here
// and so follow one convention.
XRect_T<float> CentredBox(float cx, float cy, float width, float height)
{
    return {cx, cy, cx + width, cy - height};
}

// Comparing bit patterns lets ExactTest recognise an unchanged turn even when it is NaN, which
// never equals itself as a float.
uint32_t Bits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// Entity type and kind are not compared, so the same shape posted at the same place for another
// entity type counts as already seen. The comparisons are exact: the smallest change in a compared
// value makes a new message.
bool SameInHistory(const WS_WorldMessage& a, const WS_WorldMessage& b)
{
    return a.x == b.x && a.y == b.y && a.radius == b.radius && a.angle == b.angle &&
           a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight();
}
} // namespace

// Tests directions only: a hit needs the centre or a corner within cone.angle of the cone's
// direction, at whatever distance. Corners lie s from the centre on each axis, so s = 10 around
// (0, 0) tests that point and (-10, -10), (10, -10), (-10, 10) and (10, 10).
bool ConeHitsSquare(const WS_WorldMessage& cone, float cx, float cy, float s)
{
    const float points[5][2] = {{cx, cy}, {cx - s, cy - s}, {cx + s, cy - s}, {cx - s, cy + s}, {cx + s, cy + s}};
    for (const auto& q : points)
    {
        float vx = cone.x - q[0];
        float vy = cone.y - q[1];
        const float lengthSquared = vx * vx + vy * vy;
        // Avoids dividing by zero when the apex lies on the tested point.
        if (lengthSquared > 1e-9f)
        {
            const float length = XMath::Sqrt(lengthSquared);
            vx /= length;
            vy /= length;
        }
        const float cosine = vy * cone.directionY - vx * cone.directionX;
        // A cosine outside -1 to 1 counts as a hit and never reaches Acos, which has no answer for
        // it. Written this way round, the test catches NaN too.
        if (!(cosine >= -1.0f && cosine <= 1.0f))
            return true;
        if (XMath::Acos(cosine) <= cone.angle)
            return true;
    }
    return false;
}

// The entity filter, then for circles and boxes the strict unrotated box test; a cone passes to
// its own test.
inline bool WS_RSGNodeTrigger::Pretest(const WS_WorldMessage& message, const XRect_T<float>& shape,
                                       const RT_Message& condition, const XVector3f& at)
{
    // Type 0 on either side matches everything: poster 3 passes a condition set to 0 or 3 and
    // fails one set to 5.
    const int32_t poster = static_cast<int32_t>(message.entityType);
    if (poster != 0 && condition.m_eEntityType != 0 && poster != condition.m_eEntityType)
        return false;
    return message.kind == WS_WorldMessage::kCone ||
           BoxesOverlap(CentredBox(at.x, at.y, condition.GetWidth(), condition.GetHeight()), shape);
}

bool WS_RSGNodeTrigger::HandleWorldMessage(const WS_WorldMessage& message)
{
    if (m_bDestroyed || m_bDisabled || m_Count == 0 || WS_System::GetInstance()->IsWorldPaused())
        return false;
    // Each condition is tested at the same place and the message turns once: both are worked
    // out once for the lot.
    const XVector3f at = GetFinalPosition();
    const XRect_T<float> shape = MessageBox(message);
    MessageTurn messageTurn;
    for (uint32_t i = 0; i < m_Count; ++i)
    {
        RT_Message& condition = m_Messages[i];
        if (!Pretest(message, shape, condition, at) || !ExactTest(message, shape, condition, at, messageTurn))
            continue;
        // Contact is recorded before the rule is asked, so a condition that matches but may not
        // fire still marks the node. An entry becomes pending only while the node is not occupied.
        m_bTouched = true;
        if (!m_bOccupied)
            m_bEntryPending = true;
        // Ask once per match: the call itself uses up an entry, records history or restarts the
        // reload time.
        if (!PassesMessageRule(message, condition))
            continue;
        Fire(condition);
        NotifyDelegates(condition);
        condition.lastFired = message;
        // The first condition to fire ends the walk, so later ones are not tested against this
        // message.
        return true;
    }
    return false;
}

// Walks the conditions as HandleWorldMessage does, but leaves firing to the caller and does not
// check for a destroyed or disabled node or a paused world. It is no mere query: contact flags and
// rule state change here too.
RT_Message* WS_RSGNodeTrigger::FindFiringMessage(const WS_WorldMessage& message)
{
    for (uint32_t i = 0; i < m_Count; ++i)
    {
        RT_Message& condition = m_Messages[i];
        if (!MatchesWorldMessage(message, condition))
            continue;
        m_bTouched = true;
        if (!m_bOccupied)
            m_bEntryPending = true;
        if (PassesMessageRule(message, condition))
            return &condition;
    }
    return nullptr;
}

bool WS_RSGNodeTrigger::MatchesWorldMessage(const WS_WorldMessage& message, const RT_Message& condition)
{
    MessageTurn messageTurn;
    return MatchesAt(message, MessageBox(message), condition, GetFinalPosition(), messageTurn);
}

XRect_T<float> WS_RSGNodeTrigger::MessageBox(const WS_WorldMessage& message)
{
    // A circle is tested as the square of side r about its centre.
    if (message.kind == WS_WorldMessage::kCircle)
        return CentredBox(message.x, message.y, message.radius, message.radius);
    return CentredBox(message.x, message.y, message.GetWidth(), message.GetHeight());
}

bool WS_RSGNodeTrigger::MatchesAt(const WS_WorldMessage& message, const XRect_T<float>& shape,
                                  const RT_Message& condition, const XVector3f& at, MessageTurn& messageTurn) const
{
    return Pretest(message, shape, condition, at) && ExactTest(message, shape, condition, at, messageTurn);
}

bool WS_RSGNodeTrigger::ExactTest(const WS_WorldMessage& message, const XRect_T<float>& shape,
                                  const RT_Message& condition, const XVector3f& at, MessageTurn& messageTurn) const
{
    if (message.kind == WS_WorldMessage::kCone)
        return ConeHitsSquare(message, at.x, -at.y, condition.GetWidth());
    const XRect_T<float> trigger = CentredBox(at.x, at.y, condition.GetWidth(), condition.GetHeight());
    // A node at 30 degrees with a condition at 60 gives 90, about 1.5708 radians. The message's
    // own angle is used below without conversion.
    const float turn = (GetGlobalAngle() + condition.m_Angle) * kDegreesToRadians;
    // Sine and cosine are kept with the condition and worked out again only when the node or the
    // condition has turned.
    if (!condition.turnKnown || Bits(condition.turn) != Bits(turn))
    {
        XMath::SinCos(&condition.turnSin, &condition.turnCos, static_cast<double>(turn));
        condition.turn = turn;
        condition.turnKnown = true;
    }
    if (message.kind == WS_WorldMessage::kCircle)
        return RotatedRectanglesOverlap(shape, 0.0, 1.0, trigger, condition.turnSin, condition.turnCos);
    if (!messageTurn.known)
    {
        XMath::SinCos(&messageTurn.s, &messageTurn.c, static_cast<double>(message.angle));
        messageTurn.known = true;
    }
    return RotatedRectanglesOverlap(trigger, condition.turnSin, condition.turnCos, shape, messageTurn.s,
                                    messageTurn.c);
}

bool WS_RSGNodeTrigger::InHistory(const WS_WorldMessage& message) const
{
    // Searches only the slots below m_HistoryPosition. Once filling the last slot wraps the
    // position to 0, older entries still in the table no longer count as seen.
    for (uint32_t i = 0; i < m_HistoryPosition && i < kHistorySize; ++i)
        if (SameInHistory(message, m_History[i]))
            return true;
    return false;
}

bool WS_RSGNodeTrigger::PassesMessageRule(const WS_WorldMessage& message, RT_Message& condition)
{
    bool passes = false;
    switch (condition.m_MessageType)
    {
    case RT_Message::kAlways:
        passes = true;
        break;
    case RT_Message::kOncePerContact:
        passes = !condition.matchedThisUpdate && !condition.matchedLastUpdate;
        break;
    case RT_Message::kNewMessage:
        // The history belongs to the node, so conditions with this rule share what counts as seen.
        if (!InHistory(message))
        {
            std::memcpy(&m_History[m_HistoryPosition % kHistorySize], &message, sizeof(message));
            m_HistoryPosition = (m_HistoryPosition + 1) % kHistorySize;
            passes = true;
        }
        break;
    case RT_Message::kReload:
    {
        WS_System* system = WS_System::GetInstance();
        const float since = system->GetGameTime() - condition.lastFireTime;
        // The reload time is scaled by 0.001 to the unit of game time: 500 needs more than 0.5
        // since the last pass, and exactly 0.5 is not enough.
        if (static_cast<double>(condition.m_ReloadTime) * 0.001 < static_cast<double>(since))
        {
            condition.lastFireTime = system->GetGameTime();
            passes = true;
        }
        break;
    }
    case RT_Message::kOnEntry:
        // The first condition asked under this rule uses up the entry; others have to wait for the
        // next one.
        passes = m_bEntryPending;
        m_bEntryPending = false;
        break;
    default:
        // The exit rule fires from the update instead.
        break;
    }
    // Set whatever the rule answered, so kOncePerContact refuses a second match in the same
    // update.
    condition.matchedThisUpdate = true;
    return passes;
}
