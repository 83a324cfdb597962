/*
 * Builds a table of the class records of the whole project model and copies it out to the caller;
 * naming each GetStaticClass here is what makes the linker keep the files that define and register
 * those records.
 */
#include "Bundler/XBundlerClasses.h"

#include "Bundler/XBundleBitmapResource.h"
#include "Bundler/XBundleCustomResource.h"
#include "Bundler/XBundleGeometrySetResource.h"
#include "Bundler/XBundleMeshResource.h"
#include "Bundler/XBundleNullResource.h"
#include "Bundler/XBundleProcessInfo.h"
#include "Bundler/XBundleProcessInfos.h"
#include "Bundler/XBundleShaderLibResource.h"
#include "Bundler/XBundleStringTables.h"
#include "Bundler/XBundleTextResource.h"
#include "Bundler/XBundlerProjectSettings.h"

uint32_t XBundlerLinkClasses(HuxClass** records, uint32_t capacity)
{
    HuxClass* const all[] = {
        XNode::GetStaticClass(),
        XInteriorNode::GetStaticClass(),
        XBundlerProjectSettings::GetStaticClass(),
        XBundleProcessInfos::GetStaticClass(),
        XBundleProcessInfo::GetStaticClass(),
        XBundleNode::GetStaticClass(),
        XBundleBitmapResource::GetStaticClass(),
        XBundleMeshResource::GetStaticClass(),
        XBundleCustomResource::GetStaticClass(),
        XBundleTextResource::GetStaticClass(),
        XBundleNullResource::GetStaticClass(),
        XBundleGeometrySetResource::GetStaticClass(),
        XBundleShaderLibResource::GetStaticClass(),
        XBundleStringTables::GetStaticClass(),
    };
    const uint32_t count = static_cast<uint32_t>(sizeof(all) / sizeof(all[0]));
    // A null records only asks for the count. The answer is 14 whatever was copied, so a capacity
    // of 5 fills records[0] to records[4] and still returns 14, which tells the caller the list
    // was cut.
    for (uint32_t i = 0; records != nullptr && i < count && i < capacity; ++i)
        records[i] = all[i];
    return count;
}
