// Test helper: the one writer of older archives for the scene containers. It stores a container
// of today's classes the way an older program did: the archive records the class versions the
// test names (each class of the chain on its own), a body holds only the fields its class's
// version stored, and fields since dropped are written with values the test gives (zeros
// otherwise) for the reader to read and discard. No stand-in class exists, so no look-up by
// name or class id can ever find one in place of the real class.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XCtr/XContainer.h"
#include "HUX/src/XS/XSTestSupport.h"

namespace XSTest
{
class OlderArchive
{
public:
    explicit OlderArchive(XContainer* root) : m_root(root) {}

    // The archive records this class (the root's own or an ancestor) at that version.
    OlderArchive& At(HuxClass* record, uint8_t version);
    // The archive records no version for this ancestor: the reader takes its current one.
    OlderArchive& Unrecorded(HuxClass* record);
    // The values stored for a field the class no longer has (one value for a single field).
    template <class T> OlderArchive& Dropped(const char* name, const std::vector<T>& values)
    {
        static_assert(std::is_trivially_copyable_v<T>, "text goes through DroppedText");
        Value value{name, std::string(values.size() * sizeof(T), '\0'), static_cast<uint32_t>(values.size()),
                    false};
        if (!values.empty())
            std::memcpy(value.bytes.data(), values.data(), value.bytes.size());
        m_dropped.push_back(value);
        return *this;
    }
    // The text stored for a dropped String field.
    OlderArchive& DroppedText(const char* name, const char* text)
    {
        m_dropped.push_back(Value{name, text, 1, true});
        return *this;
    }

    // Whether the body of a class at this version holds the field (its "Schema" and "Obsolete"
    // attributes, as the reader applies them).
    static bool IsStored(const XFieldRecord* record, uint8_t version);

    std::vector<uint8_t> Bytes() const;
    // Reads the archive back; null when the read fails or makes another class.
    template <class T> HuxPtr<T> Read() const
    {
        HuxPtr<IXSerializable> read;
        HuxPtr<T> typed;
        if (SUCCEEDED(ReadArchive(Bytes(), read)) && read.Get() != nullptr &&
            read->GetClass() == T::GetStaticClass())
            typed = static_cast<T*>(XContainer::FromSerializable(read.Get()));
        return typed;
    }

    struct Version
    {
        HuxClass* record;
        int version; // -1: not recorded
    };
    struct Value
    {
        const char* name;
        std::string bytes; // the elements' bytes, or the text
        uint32_t count;
        bool text;
    };

private:
    XContainer* m_root;
    std::vector<Version> m_versions;
    std::vector<Value> m_dropped;
};
} // namespace XSTest
