/*
 * Gathers the class records of the module in one table and copies them out on request. Naming each
 * GetStaticClass makes the linker bring in the file that defines it, and with it the registrar
 * that enters the class at start-up.
 */
#include "XSAnim/XSAnimClasses.h"

#include "XS/actions/XSActions.h"

#include "XSAnim/XAnimChannel.h"
#include "XSAnim/XAnimClip.h"
#include "XSAnim/XAnimClipLibrary.h"
#include "XSAnim/XAnimClipLibraryData.h"
#include "XSAnim/XAnimInfo.h"
#include "XSAnim/XAnimInstance.h"
#include "XSAnim/XAnimScheduler.h"
#include "XSAnim/XAttributeMap.h"
#include "XSAnim/XExpandedAnimInfo.h"
#include "XSAnim/paperclip/XPaperClip.h"
#include "XSAnim/paperclip/XPaperClipInstance.h"
#include "XSAnim/paperclip/XPaperClipLibrary.h"
#include "XSAnim/paperclip/XPaperNode.h"
#include "XSAnim/skinning/XConvertSkeletonAction.h"
#include "XSAnim/skinning/XToPalettedSkinningAction.h"

uint32_t XSAnimLinkClasses(HuxClass** records, uint32_t capacity)
{
    // Animation instances look nodes up with the scene search action: the actions come along.
    XSLinkActions(nullptr, 0);
    HuxClass* const all[] = {
        XAnimClipLibraryData::GetStaticClass(),
        XAnimClip::GetStaticClass(),
        XAnimChannel::GetStaticClass(),
        XAttributeMap::GetStaticClass(),
        XAnimInfo::GetStaticClass(),
        XExpandedAnimInfo::GetStaticClass(),
        XAnimClipLibrary::GetStaticClass(),
        XAnimInstance::GetStaticClass(),
        XAnimScheduler::GetStaticClass(),
        XPaperNode::GetStaticClass(),
        XPaperClip::GetStaticClass(),
        XPaperClipLibrary::GetStaticClass(),
        XPaperClipInstance::GetStaticClass(),
        XConvertSkeletonAction::GetStaticClass(),
        XToPalettedSkinningAction::GetStaticClass(),
    };
    const uint32_t count = static_cast<uint32_t>(sizeof(all) / sizeof(all[0]));
    // The answer is the full count even when fewer are copied: a capacity of 4 fills four entries
    // and still returns 15, so a caller can ask with null first and size its array.
    for (uint32_t i = 0; records != nullptr && i < count && i < capacity; ++i)
        records[i] = all[i];
    return count;
}
