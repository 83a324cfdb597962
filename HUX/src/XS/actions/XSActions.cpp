/*
 * Gathers the class records of the scene actions and their helper classes into one table and
 * copies as many as fit into the caller's array. Calling each GetStaticClass also makes this code
 * refer to the source file that defines it, so a linker taking objects from a static library
 * brings that file in, together with any registrar object at its file scope, as in XGraphSet.cpp.
 */
#include "XS/actions/XSActions.h"

#include "XCtr/XAction.h"
#include "XS/actions/bound/XBoundAction.h"
#include "XS/actions/camera/XCamera.h"
#include "XS/actions/cullsort/XCullSortAction.h"
#include "XS/actions/cullsort/threaded/XThreadedCullSortAction.h"
#include "XS/actions/clone/XCloneAction.h"
#include "XS/actions/clone/XConservativeCloneAction.h"
#include "XS/actions/compare/XCompareGraphsAction.h"
#include "XS/actions/filters/XGraphFilter.h"
#include "XS/actions/filters/XGraphFilterContext.h"
#include "XS/actions/filters/XGraphSet.h"
#include "XS/actions/mipmaps/XCalculateMipMapsAction.h"
#include "XS/actions/multiindex/XMultiIndexSetAction.h"
#include "XS/actions/optimise/XOptimizeAttributesAction.h"
#include "XS/actions/optimise/XOptimizeTexturesAction.h"
#include "XS/actions/optimise/XSetShaderAttributeAction.h"
#include "XS/actions/scene/XGatherSceneAction.h"
#include "XS/actions/scene/XScene.h"
#include "XS/actions/scene/XUpdateAction.h"
#include "XS/actions/scene/XUpdateDetailCentersAction.h"
#include "XS/actions/search/XSearchAction.h"
#include "XS/actions/states/XStateManager.h"
#include "XS/actions/textures/XCustomizeTexturesAction.h"
#include "XS/actions/transparency/XInitTransparencyAction.h"
#include "XS/actions/transparency/XUpdateTransparencyAction.h"
#include "XS/actions/traversal/XSDefaultTraversal.h"
#include "XS/actions/verify/XVerifyAction.h"

uint32_t XSLinkActions(HuxClass** records, uint32_t capacity)
{
    // The handler table of every action's base, which no class record names.
    [[maybe_unused]] volatile const void* traversal = XSDefaultTraversalRecord();
    // A class whose source file nothing else refers to can be dropped from a static link, and its
    // registration with it, so a new action class needs a line here.
    HuxClass* const all[] = {
        XAction::GetStaticClass(),
        XGraphFilter::GetStaticClass(),
        XBoundAction::GetStaticClass(),
        XUpdateAction::GetStaticClass(),
        XGatherSceneAction::GetStaticClass(),
        XUpdateDetailCentersAction::GetStaticClass(),
        XCullSortAction::GetStaticClass(),
        XThreadedCullSortAction::GetStaticClass(),
        XScene::GetStaticClass(),
        XCamera::GetStaticClass(),
        XGraphFilterContext::GetStaticClass(),
        XGraphSet::GetStaticClass(),
        XCompareGraphsAction::GetStaticClass(),
        XCalculateMipMapsAction::GetStaticClass(),
        XSetShaderAttributeAction::GetStaticClass(),
        XOptimizeAttributesAction::GetStaticClass(),
        XOptimizeTexturesAction::GetStaticClass(),
        XInitTransparencyAction::GetStaticClass(),
        XUpdateTransparencyAction::GetStaticClass(),
        XStateManager::GetStaticClass(),
        XCloneAction::GetStaticClass(),
        XConservativeCloneAction::GetStaticClass(),
        XSearchAction::GetStaticClass(),
        XVerifyAction::GetStaticClass(),
        XCustomizeTexturesAction::GetStaticClass(),
        XMultiIndexSetAction::GetStaticClass(),
    };
    // Taken from the array itself, so it follows when lines are added or removed.
    const uint32_t count = static_cast<uint32_t>(sizeof(all) / sizeof(all[0]));
    // A null array or a capacity of 0 copies nothing, and slots past the last record are left as
    // they were.
    for (uint32_t i = 0; records != nullptr && i < count && i < capacity; ++i)
        records[i] = all[i];
    // The full number is returned whatever was copied: with 26 records and a capacity of 10, ten
    // are written and 26 comes back. A caller can therefore ask with null first, then allocate,
    // and can tell a cut-off list by a result above its capacity.
    return count;
}
