#include "HuxScript/ScriptValue.h"

#include <cstdlib>
#include <cstring>

namespace HuxScript
{
namespace
{
// References are made by the loader only, one level deep; anything longer is a broken table.
constexpr uint32_t kMaxReferenceChain = 16;
} // namespace

CountedBytes* CountedBytes::Create(const void* bytes, int32_t length)
{
    if (length < 0)
        return nullptr;
    // One byte more, so a string payload is always NUL-terminated.
    void* block = std::calloc(1, sizeof(CountedBytes) + static_cast<size_t>(length) + 1);
    if (block == nullptr)
        return nullptr;
    CountedBytes* counted = static_cast<CountedBytes*>(block);
    counted->refCount = 1;
    counted->length = length;
    if (bytes != nullptr && length > 0)
        std::memcpy(counted->GetBytes(), bytes, static_cast<size_t>(length));
    return counted;
}

void CountedBytes::Release()
{
    if (--refCount <= 0)
        std::free(this);
}

void Value::Clear()
{
    if ((type == kValue_String || type == kValue_Guid) && bytes != nullptr)
        bytes->Release();
    type = kValue_None;
    raw = 0;
}

Value* Value::Resolve()
{
    Value* value = this;
    for (uint32_t i = 0; i < kMaxReferenceChain; ++i)
    {
        if (value == nullptr || value->type != kValue_Reference)
            return value;
        value = value->reference;
    }
    return nullptr;
}
} // namespace HuxScript
