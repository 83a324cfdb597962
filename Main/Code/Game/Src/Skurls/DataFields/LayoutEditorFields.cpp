/*
 * Forwards committed requests for two fields to ControlLayoutEditor's static functions, through
 * handlers bound to their numbers in the table at the end. An uncommitted request changes nothing
 * and is still answered 1, while a null one is answered 0.
 */
#include "Skurls/DataFields/LayoutEditorFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/Screens/ControlLayoutEditor.h"

namespace
{
bool IsCommit(const cNDS_FieldRequest& request)
{
    return request.m_bSet;
}

uint32_t LayoutEditor_Accept(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    if (IsCommit(*request))
        ControlLayoutEditor::SaveLayout();
    return 1;
}

uint32_t LayoutEditor_ResetDefaults(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    if (IsCommit(*request))
        ControlLayoutEditor::ResetToDefaults();
    return 1;
}

constexpr DataFieldRow kFields[] = {
    {735, &LayoutEditor_Accept},
    {736, &LayoutEditor_ResetDefaults},
};
} // namespace

bool RegisterLayoutEditorFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
