/*
 * Holds a fixed rope command list, a small state array and two plan slots copied whole, while the
 * search itself completes without looking for anything.
 */
#include "Skurls/AI/AIRopeMan.h"

AIRopeMan::AIRopeMan()
{
    m_commands.Clear();
    ResetState();
}

AIRopeMan::~AIRopeMan() = default;

bool AIRopeMan::Step(bool* found)
{
    // The caller may pass null; otherwise it learns that the finished search found nothing.
    if (found != nullptr)
        *found = false;
    return true;
}

bool AIRopeMan::BuildPath()
{
    m_saved = m_pending;
    return true;
}

void AIRopeMan::ResetState()
{
    m_state[0] = -1;
    m_state[1] = 0;
    m_state[2] = 0;
    m_state[3] = 0;
    m_state[4] = -1;
}

void AIRopeMan::RestartRope()
{
    // Undoes the copy BuildPath makes, so a pending plan set since the last BuildPath is lost
    // here.
    m_pending = m_saved;
    m_commands.Clear();
    ResetState();
    // Bottom first: the list runs from its top.
    m_commands.Push(kCommand_Cancel, "kCommand_Cancel");
    m_commands.Push(kCommand_ReelOut, "kCommand_ReelOut");
    m_commands.Push(kCommand_Swing, "kCommand_Swing");
    m_commands.Push(kCommand_ReelIn, "kCommand_ReelIn");
    m_commands.Push(kCommand_Extend, "kCommand_Extend");
    m_commands.Push(kCommand_Fire, "kCommand_Fire");
    m_commands.Push(kCommand_Aim, "kCommand_Aim");
    m_commands.Push(kCommand_Select, "kCommand_Select");
}

void AIRopeMan::ResetRope()
{
    m_commands.Clear();
    ResetState();
}
