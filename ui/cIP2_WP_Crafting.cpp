/*
 * Makes a heap item per call; cast it back before deleting.
 */
#include "ui/cIP2_WP_Crafting.h"

void* cIP2_WP_Crafting::CreateItem()
{
    return new cIP2_WP_Crafting;
}
