#include "Skurls/DataFields/VersionFields.h"

#include <cstdio>

#include "Skurls/App/BuildInfo.h"
#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"

namespace
{
// Never waits: the build's numbers are there from the start. The item's data id stays its own.
uint32_t VersionText(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 1;
    char text[32];
    std::snprintf(text, sizeof(text), "%u.%u", GetBuildNumber(), GetBuildRevision());
    SetText(*request, text);
    return 1;
}

constexpr DataFieldRow kFields[] = {
    {146, &VersionText},
};
} // namespace

bool RegisterVersionFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
