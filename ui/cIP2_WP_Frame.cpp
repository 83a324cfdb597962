/*
 * Makes a heap frame per call; cast it back before deleting.
 */
#include "ui/cIP2_WP_Frame.h"

void* cIP2_WP_Frame::CreateItem()
{
    return new cIP2_WP_Frame;
}
