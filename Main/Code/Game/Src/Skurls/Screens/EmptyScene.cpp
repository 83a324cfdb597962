/*
 * Answers from the root pointer alone; the message is never read.
 */
#include "Skurls/Screens/EmptyScene.h"

uint32_t UICallback_Empty(cIP2_2DP* root, uint32_t)
{
    return root != nullptr ? 1u : 0u;
}
