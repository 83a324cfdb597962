#include "Skurls/DataFields/FieldRequestSteps.h"

#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"

void CopyContext(cNDS_FieldRequest& request)
{
    request.m_Value = request.m_DataID;
}

void BlankText(cNDS_FieldRequest& request)
{
    SetText(request, " ");
}

void SetText(cNDS_FieldRequest& request, const char* text)
{
    request.m_Text6.Set(text != nullptr ? text : "");
    request.m_Text6Flags = 1;
}

int32_t ContextRow(const cNDS_FieldRequest& request, uint16_t type)
{
    const uint32_t context = request.m_DataID;
    if ((context >> 16) != type || (context & 0xFFFFu) == 0)
        return -1;
    return static_cast<int32_t>(context & 0xFFFFu) - 1;
}

uint32_t FillIdList(cNDS_FieldRequest& request, uint16_t type, uint32_t rows, uint32_t room)
{
    if (request.m_pStore == nullptr || !request.m_pStore->Create(cNDS_Store::kType_ID))
        return 0;
    auto* ids = static_cast<cNDS_ID_Store*>(request.m_pStore->GetTyped());
    // Row ids carry a 16-bit index: a longer list could not name its rows.
    if (room > 0xFFFFu)
        room = 0xFFFFu;
    uint32_t* values = ids->Allocate(static_cast<int32_t>(room));
    int32_t count = 0;
    for (uint32_t i = 0; i < rows && count < ids->GetCapacity(); ++i)
        values[count++] = static_cast<uint32_t>(type) << 16 | (i + 1);
    ids->SetCount(count);
    return static_cast<uint32_t>(count);
}
