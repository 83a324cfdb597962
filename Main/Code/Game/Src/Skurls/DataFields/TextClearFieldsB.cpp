#include "Skurls/DataFields/TextClearFieldsB.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t TextClearBField656(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TextClearBField657(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {656, &TextClearBField656},
    {657, &TextClearBField657},
};
} // namespace

bool RegisterTextClearFieldsB(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
