/*
 * Sets just the name; unlike the jump, it requests no chaining.
 */
#include "Skurls/EventSystem/ES_ControlFlowRestart.h"

ES_ControlFlowRestart::ES_ControlFlowRestart()
{
    SetFunctionName("Restart");
}
