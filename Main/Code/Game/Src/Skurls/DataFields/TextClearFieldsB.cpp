/*
 * Binds two further ids, 656 and 657, to the one ClearItemText handler, so changing it affects
 * both.
 */
#include "Skurls/DataFields/TextClearFieldsB.h"

#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/TextClearFields.h"

namespace
{
constexpr DataFieldRow kFields[] = {
    {656, &ClearItemText},
    {657, &ClearItemText},
};
} // namespace

bool RegisterTextClearFieldsB(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
