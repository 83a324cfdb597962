/*
 * Makes a heap button per call; cast it back before deleting.
 */
#include "ui/cIP2_WP_CraftingButton.h"

void* cIP2_WP_CraftingButton::CreateItem()
{
    return new cIP2_WP_CraftingButton;
}
