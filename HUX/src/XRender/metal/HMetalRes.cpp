/*
 * Takes a wrapper being destroyed off the Metal device's list, if listed.
 */
#include "XRender/metal/HMetalRes.h"

#include "XRender/metal/HMetalDevice.h"

HMetalRes::~HMetalRes()
{
    if (m_id >= 0)
        HMetalDevice::GetInstance()->Unlist(this);
}
