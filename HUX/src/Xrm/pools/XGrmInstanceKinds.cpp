// Which instance class each kind's pool is built of. The kinds whose instance classes are not
// in the engine yet have none; their pools stay empty and their descriptors cannot make
// instances.
#include "Xrm/pools/XGrmInstancePool.h"

#include "Xrm/descriptors/IXBaseResourceDescriptor.h"
#include "Xrm/custom/XCustomInstance.h"
#include "Xrm/meshes/XMeshInstance.h"
#include "Xrm/null/XNullInstance.h"

const XGrmPoolClass* XGrmInstancePools::GetKindClass(uint32_t kind)
{
    static const XGrmPoolClass* const kClasses[kResourceTypeCount] = {
        nullptr, // bitmap
        &XGrmPoolClassOf<XMeshInstance>::kClass,
        &XGrmPoolClassOf<XCustomInstance>::kClass,
        nullptr, // sprite set
        nullptr, // text
        &XGrmPoolClassOf<XNullInstance>::kClass,
    };
    return kind < kResourceTypeCount ? kClasses[kind] : nullptr;
}
