#include "Skurls/DataFields/TextClearFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t TextClearField654(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TextClearField655(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {654, &TextClearField654},
    {655, &TextClearField655},
};
} // namespace

bool RegisterTextClearFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
