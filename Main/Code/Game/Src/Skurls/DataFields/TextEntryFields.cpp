#include "Skurls/DataFields/TextEntryFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t TextEntryField721(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TextEntryField722(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TextEntryField723(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TextEntryField725(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TextEntryField726(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {721, &TextEntryField721},
    {722, &TextEntryField722},
    {723, &TextEntryField723},
    {725, &TextEntryField725},
    {726, &TextEntryField726},
};
} // namespace

void TextEntryRequest::Reset()
{
    *this = TextEntryRequest();
}

TextEntryRequest& TextEntryFields::GetRequest()
{
    static TextEntryRequest s_request;
    return s_request;
}

uint32_t TextEntryFields::CallCheck()
{
    const TextEntryRequest& request = GetRequest();
    if (request.CheckAction == nullptr)
        return 0;
    // The check may rewrite or reset the request it is part of; the text it reads stays its own.
    const XString text = request.EnteredText;
    return request.CheckAction(static_cast<const char*>(text));
}

bool RegisterTextEntryFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
