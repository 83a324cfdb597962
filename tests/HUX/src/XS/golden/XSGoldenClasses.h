// Test helper: the golden table of the scene classes, the archive format written down once.
// Each row is a class: name, parent, class id, version, and its own fields in declaration
// order with their archived type text, field index, type-word top byte and attributes. Each group
// of classes keeps its rows in a file of its own (XSGolden<Group>.cpp) and lists them with one
// XSGoldenRows object; the class-table test checks every listed row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace XSTest
{
// Type-word top bytes.
constexpr uint8_t kSingle = 0x08;
constexpr uint8_t kArray = 0x09;
constexpr uint8_t kRuntime = 0x0C;
constexpr uint8_t kRuntimeArray = 0x0D;
constexpr uint8_t kObsolete = 0x28;
constexpr uint8_t kObsoleteArray = 0x29;
constexpr uint8_t kObsoleteRuntime = 0x2C;
constexpr uint8_t kBulk = 0x49;

struct GoldenField
{
    const char* name;
    // "Uint32", "Enum UpdateMode", "Container XNode", "array of Coord3s", ...
    const char* type;
    uint8_t index;
    uint8_t topByte;
    // "Schema 3", "Obsolete 2", "Domain 0..1" and description texts, joined by "; " ("" for none).
    const char* attributes = "";
};

// Class kinds (bits 12-15 of the class word).
constexpr uint32_t kKindContainer = 2;
constexpr uint32_t kKindAttribute = 3; // the render-state attributes

struct GoldenClass
{
    const char* name;
    const char* parent;
    const char* classId; // 8-4-4-4-12, upper case
    uint8_t version;
    std::vector<GoldenField> fields;
    uint32_t kind = kKindContainer;
};

// Every row listed so far, in listing order.
const std::vector<const GoldenClass*>& GoldenTable();

// Lists a group's rows at static initialisation.
class XSGoldenRows
{
public:
    XSGoldenRows(const GoldenClass* rows, size_t count);
};
} // namespace XSTest
