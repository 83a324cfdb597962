/*
 * Makes a heap cell per call; cast it back before deleting.
 */
#include "ui/cIP2_WP_Cell.h"

void* cIP2_WP_Cell::CreateItem()
{
    return new cIP2_WP_Cell;
}
