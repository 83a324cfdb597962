/*
 * Forwards each arena operation to the data segment or to the script loader, and looks the segment
 * up again on every call.
 */
#include "HuxScript/ArenaInst.h"

#include "HuxScript/Script.h"

namespace HuxScript
{
HRESULT ArenaInst::Insert(uint32_t identifier, Value* value)
{
    Store* segment = GetStore();
    return segment != nullptr ? segment->Insert(identifier, value) : E_FAIL;
}

Value* ArenaInst::Find(uint32_t identifier)
{
    Store* segment = GetStore();
    return segment != nullptr ? segment->Find(identifier) : nullptr;
}

HRESULT ArenaInst::Remove(uint32_t identifier)
{
    Store* segment = GetStore();
    return segment != nullptr ? segment->Remove(identifier) : E_FAIL;
}

HRESULT ArenaInst::Load(const char* scriptName)
{
    // The namespace must be spelled out: a plain Load would find this method and recurse.
    return HuxScript::Load(scriptName);
}

HRESULT ArenaInst::Free(const char* scriptName)
{
    return HuxScript::Free(scriptName);
}
} // namespace HuxScript
