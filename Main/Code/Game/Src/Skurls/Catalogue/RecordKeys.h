// RecordKeys: how the catalogue's controllers read one key of an entry into a record field. A
// missing key leaves the field as it was; the datum layer reports it unless the key is optional
// ("?" in front). Texts are pointers into the entry's datum, which the stored entry keeps alive.
#pragma once

#include <cstdint>

#include "HuxScript/Datum.h"

namespace RecordKeys
{
void Text(const HuxScript::Datum* from, const char* key, const char** field);
void Bool(const HuxScript::Datum* from, const char* key, bool* field);
void Number(const HuxScript::Datum* from, const char* key, uint32_t* field);
void Number(const HuxScript::Datum* from, const char* key, int32_t* field);
void Number(const HuxScript::Datum* from, const char* key, float* field);
// A decimal text as a 64-bit number.
void Number64(const HuxScript::Datum* from, const char* key, uint64_t* field);
// The key's children x, y and z.
void Vector3(const HuxScript::Datum* from, const char* key, float (&field)[3]);
// The entry's id into the record, then the block of that name inside the entry (null when it has
// none): the order of the types whose record names the entry even without its block.
template <class Record> const HuxScript::Datum* IdThenBlock(const HuxScript::Datum* entry, const char* block,
                                                           Record& record)
{
    record.Id = entry->GetNameText();
    return entry->Find(block);
}
// The block first; the id only when the block is there.
template <class Record> const HuxScript::Datum* BlockThenId(const HuxScript::Datum* entry, const char* block,
                                                           Record& record)
{
    const HuxScript::Datum* found = entry != nullptr ? entry->Find(block) : nullptr;
    if (found != nullptr)
        record.Id = entry->GetNameText();
    return found;
}
// A record's text that the manifest left out or gave empty.
inline bool IsEmpty(const char* text)
{
    return text == nullptr || text[0] == '\0';
}
} // namespace RecordKeys
