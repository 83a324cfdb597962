// Arrays of XString values: every slot within the capacity holds a valid string (the empty one
// when unused), each with one reference to its representation. Name lists of container fields
// use them; arrays are sized exactly.
#pragma once

#include "XBase/XString.h"
#include "XCtr/HuxArray.h"

class HuxStringArray final : public HuxArray
{
public:
    XString* GetStrings() { return GetElementsAs<XString>(); }
    uint32_t GetSlotCount() const { return static_cast<uint32_t>(m_capacity / sizeof(XString)); }

    HuxArray* Clone(uint32_t count, uint32_t size, bool copy) override;
    HuxArray* Realloc(uint32_t count, uint32_t size, bool keep) override;
    // Cut slots go back to the empty string; growing only stores the count.
    void SetCount(uint32_t count) override;
    HuxArrayManager* GetManager() override;

private:
    friend class HuxStringArrayManager;
    HuxStringArray() = default;
    ~HuxStringArray() override;

    // Copies the first min(count, this count) strings into a new array of exactly count.
    HuxStringArray* CopyInto(uint32_t count, bool copy);
};

class HuxStringArrayManager final : public HuxArrayManager
{
public:
    constexpr HuxStringArrayManager() = default;

protected:
    // Every slot of the capacity starts as the empty string.
    HuxArray* Construct(void* block, uint64_t bytes) override;
};

extern constinit HuxStringArrayManager g_HuxStringArrayManager;
