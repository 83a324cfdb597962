#include "Skurls/DataFields/PlaceholderFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"

namespace
{
// Bound where a screen needs a field but shows nothing of it.
uint32_t EmptyField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    SetText(*request, "");
    return 1;
}

constexpr DataFieldRow kFields[] = {
    {1, &EmptyField},
};
} // namespace

bool RegisterPlaceholderFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
