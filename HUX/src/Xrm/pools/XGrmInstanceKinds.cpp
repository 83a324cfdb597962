// Which instance class each kind's pool is built of. A kind whose instance class is not in the
// engine yet has none; its pool stays empty and its descriptors cannot make instances.
#include "Xrm/pools/XGrmInstancePool.h"

#include "Xrm/bitmaps/XBitmapInstance.h"
#include "Xrm/custom/XCustomInstance.h"
#include "Xrm/descriptors/IXBaseResourceDescriptor.h"
#include "Xrm/meshes/XMeshInstance.h"
#include "Xrm/null/XNullInstance.h"
#include "Xrm/sprites/XSpriteSetInstance.h"
#include "Xrm/text/XTextInstance.h"

const XGrmPoolClass* XGrmInstancePools::GetKindClass(uint32_t kind)
{
    static const XGrmPoolClass* const kClasses[kResourceTypeCount] = {
        &XGrmPoolClassOf<XBitmapInstance>::kClass,
        &XGrmPoolClassOf<XMeshInstance>::kClass,
        &XGrmPoolClassOf<XCustomInstance>::kClass,
        &XGrmPoolClassOf<XSpriteSetInstance>::kClass,
        &XGrmPoolClassOf<XTextInstance>::kClass,
        &XGrmPoolClassOf<XNullInstance>::kClass,
    };
    return kind < kResourceTypeCount ? kClasses[kind] : nullptr;
}
