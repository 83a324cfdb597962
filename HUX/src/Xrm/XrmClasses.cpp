/*
 * Names every class record of the resource managers in one function, so that linking it brings in
 * the files that define them. The records also go to the caller's array if one is given.
 */
#include "Xrm/XrmClasses.h"

#include "XS/actions/filters/XGraphSet.h"
#include "XSAnim/XSAnimClasses.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/bitmaps/XBitmapDescriptor.h"
#include "Xrm/descriptors/XBaseResourceDescriptor.h"
#include "Xrm/bundles/XCollectBundleNodesAction.h"
#include "Xrm/custom/XCustomDescriptor.h"
#include "Xrm/meshes/XMeshDescriptor.h"
#include "Xrm/null/XNullDescriptor.h"
#include "Xrm/sprites/XSpriteSetDescriptor.h"
#include "Xrm/text/XTextDescriptor.h"

uint32_t XrmLinkClasses(HuxClass** records, uint32_t capacity)
{
    // Meshes carry animation parts: their classes come along.
    XSAnimLinkClasses(nullptr, 0);
    HuxClass* const all[] = {
        XGraphSet::GetStaticClass(),
        XGraphicalResourceManager::GetStaticClass(),
        XBaseResourceDescriptor::GetStaticClass(),
        XNullDescriptor::GetStaticClass(),
        XCustomDescriptor::GetStaticClass(),
        XMeshDescriptor::GetStaticClass(),
        XBitmapDescriptor::GetStaticClass(),
        XSpriteSetDescriptor::GetStaticClass(),
        XTextDescriptor::GetStaticClass(),
        XCollectBundleNodesAction::GetStaticClass(),
    };
    const uint32_t count = static_cast<uint32_t>(sizeof(all) / sizeof(all[0]));
    // The answer is the full count even when fewer records fit: with capacity 4, four are stored
    // and 10 is returned. A call with null therefore gives the size needed. A new subclass belongs
    // after its parent in the list.
    for (uint32_t i = 0; records != nullptr && i < count && i < capacity; ++i)
        records[i] = all[i];
    return count;
}
