/*
 * Empties the bound item's text through field 655, while field 654 answers 0 and leaves its
 * request untouched.
 */
#include "Skurls/DataFields/TextClearFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"

uint32_t ClearItemText(cNDS_FieldRequest* request)
{
    // CopyContext and SetText take a reference, so null must leave first.
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    request->m_bForceText = 1;
    SetText(*request, "");
    return 1;
}

namespace
{
uint32_t TextClearStub(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {654, &TextClearStub},
    {655, &ClearItemText},
};
} // namespace

bool RegisterTextClearFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
