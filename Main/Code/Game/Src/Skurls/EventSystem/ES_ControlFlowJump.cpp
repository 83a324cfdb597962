/*
 * Binds the target index and turns on chaining for the jump.
 */
#include "Skurls/EventSystem/ES_ControlFlowJump.h"

ES_ControlFlowJump::ES_ControlFlowJump()
{
    SetFunctionName("Jump");
    AddArgument("NextIndex", "int32", &m_nextIndex, 4);
    m_bChain = true;
}
