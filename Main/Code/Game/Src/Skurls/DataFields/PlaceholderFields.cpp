#include "Skurls/DataFields/PlaceholderFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t PlaceholderField1(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {1, &PlaceholderField1},
};
} // namespace

bool RegisterPlaceholderFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
