/*
 * Finds object members whose names carry an index, and single members by key, and hands back
 * pointers into the DOM rather than copies. One pass over the members parses each name, keeps the
 * indices below the count, then sorts and removes repeats, so the cost follows the members present
 * and not the count. The pointers hold while the object and its member list stay unchanged.
 */
#include "WorldSystem/Json/WSJsonIndexed.h"

#include <algorithm>
#include <cstring>

namespace WSJson
{
namespace
{
// The index of a name of the form prefix, digits, suffix; false for any other name.
bool ParseIndexedName(const char* name, size_t length, const char* prefix, const char* suffix, uint32_t& index)
{
    const size_t prefixLength = std::strlen(prefix);
    const size_t suffixLength = std::strlen(suffix);
    // The <= demands at least one character between prefix and suffix and keeps both comparisons
    // inside the name. "Node_[12]" with "Node_[" and "]" has length 9 against 7, which leaves two
    // digits.
    if (length <= prefixLength + suffixLength || std::memcmp(name, prefix, prefixLength) != 0 ||
        std::memcmp(name + length - suffixLength, suffix, suffixLength) != 0)
        return false;
    const char* digits = name + prefixLength;
    const size_t digitCount = length - prefixLength - suffixLength;
    // Ten digits are enough for 4294967295 and cannot overflow the 64-bit sum. "0" passes, "07"
    // does not.
    if (digitCount > 10 || (digits[0] == '0' && digitCount > 1))
        return false;
    uint64_t value = 0;
    for (size_t i = 0; i < digitCount; ++i)
    {
        if (digits[i] < '0' || digits[i] > '9')
            return false;
        value = value * 10 + static_cast<uint64_t>(digits[i] - '0');
    }
    // Ten digits can still exceed 32 bits: 4294967296 is refused here instead of wrapping to index
    // 0.
    if (value > UINT32_MAX)
        return false;
    index = static_cast<uint32_t>(value);
    return true;
}
} // namespace

std::vector<IndexedMember> IndexedMembers(rapidjson::Value& object, const char* prefix, const char* suffix,
                                          uint32_t count)
{
    std::vector<IndexedMember> found;
    if (!object.IsObject() || prefix == nullptr || suffix == nullptr)
        return found;
    rapidjson::Value::MemberIterator member = object.MemberBegin();
    for (rapidjson::SizeType i = 0; i < object.MemberCount(); ++i, ++member)
    {
        uint32_t index = 0;
        if (ParseIndexedName(member->name.GetString(), member->name.GetStringLength(), prefix, suffix, index) &&
            index < count)
            found.push_back({index, &member->value});
    }
    // Stable, so of two members with one name the first stays first and the lookup's choice wins.
    std::stable_sort(found.begin(), found.end(),
                     [](const IndexedMember& a, const IndexedMember& b) { return a.index < b.index; });
    // unique drops neighbouring repeats only, so it depends on the sort above.
    found.erase(std::unique(found.begin(), found.end(),
                            [](const IndexedMember& a, const IndexedMember& b) { return a.index == b.index; }),
                found.end());
    return found;
}

// The cast selects the overload above; without it this call would recurse into itself.
std::vector<IndexedMember> IndexedMembers(const rapidjson::Value& object, const char* prefix,
                                          const char* suffix, uint32_t count)
{
    // Only the reading callers come here; the answer's pointers are theirs to read.
    return IndexedMembers(const_cast<rapidjson::Value&>(object), prefix, suffix, count);
}

rapidjson::Value* MemberOf(rapidjson::Value& value, const char* key)
{
    if (!value.IsObject() || key == nullptr)
        return nullptr;
    const rapidjson::Value& reading = value;
    const rapidjson::Value::ConstMemberIterator member = reading.FindMember(key);
    return member != reading.MemberEnd() ? const_cast<rapidjson::Value*>(&member->value) : nullptr;
}
} // namespace WSJson
