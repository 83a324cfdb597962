/*
 * Answers how many class records the module has and copies as many as fit, so a caller can ask
 * with null first and then size its array.
 */
#include "XXml/XXmlClasses.h"

#include "XXml/XXmlObjectIn.h"
#include "XXml/XXmlObjectOut.h"

uint32_t XXmlLinkClasses(HuxClass** records, uint32_t capacity)
{
    HuxClass* const all[] = {XXmlObjectIn::GetStaticClass(), XXmlObjectOut::GetStaticClass()};
    const uint32_t count = static_cast<uint32_t>(sizeof(all) / sizeof(all[0]));
    for (uint32_t i = 0; records != nullptr && i < count && i < capacity; ++i)
        records[i] = all[i];
    return count;
}
