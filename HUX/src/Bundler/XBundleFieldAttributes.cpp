/*
 * Builds constant attribute lists for versions 0 to 7 and hands out the one for a requested
 * version. Each list is a single entry closed by a null pair, and both attribute tables share the
 * settings in kFrom. Callers get a pointer into static storage, so there is nothing to free.
 */
#include "Bundler/XBundleFieldAttributes.h"

namespace
{
// Raising kXBundleMaxFieldVersion needs a new row here and in both tables below; a row left out
// would be zero-filled.
const XFieldSetting kFrom[kXBundleMaxFieldVersion + 1][2] = {
    {{"0", "FromVersion"}, {nullptr, nullptr}}, {{"1", "FromVersion"}, {nullptr, nullptr}},
    {{"2", "FromVersion"}, {nullptr, nullptr}}, {{"3", "FromVersion"}, {nullptr, nullptr}},
    {{"4", "FromVersion"}, {nullptr, nullptr}}, {{"5", "FromVersion"}, {nullptr, nullptr}},
    {{"6", "FromVersion"}, {nullptr, nullptr}}, {{"7", "FromVersion"}, {nullptr, nullptr}},
};

const XFieldAttribute kSchema[kXBundleMaxFieldVersion + 1][2] = {
    {{"Schema", kFrom[0]}, {nullptr, nullptr}}, {{"Schema", kFrom[1]}, {nullptr, nullptr}},
    {{"Schema", kFrom[2]}, {nullptr, nullptr}}, {{"Schema", kFrom[3]}, {nullptr, nullptr}},
    {{"Schema", kFrom[4]}, {nullptr, nullptr}}, {{"Schema", kFrom[5]}, {nullptr, nullptr}},
    {{"Schema", kFrom[6]}, {nullptr, nullptr}}, {{"Schema", kFrom[7]}, {nullptr, nullptr}},
};

const XFieldAttribute kObsolete[kXBundleMaxFieldVersion + 1][2] = {
    {{"Obsolete", kFrom[0]}, {nullptr, nullptr}}, {{"Obsolete", kFrom[1]}, {nullptr, nullptr}},
    {{"Obsolete", kFrom[2]}, {nullptr, nullptr}}, {{"Obsolete", kFrom[3]}, {nullptr, nullptr}},
    {{"Obsolete", kFrom[4]}, {nullptr, nullptr}}, {{"Obsolete", kFrom[5]}, {nullptr, nullptr}},
    {{"Obsolete", kFrom[6]}, {nullptr, nullptr}}, {{"Obsolete", kFrom[7]}, {nullptr, nullptr}},
};

int Clamp(int version)
{
    // Keeps the index inside the tables: -1 becomes 0, 3 stays 3 and 9 becomes 7.
    return version < 0 ? 0 : (version > kXBundleMaxFieldVersion ? kXBundleMaxFieldVersion : version);
}
} // namespace

const XFieldAttribute* XBundleSchemaFrom(int version)
{
    return kSchema[Clamp(version)];
}

const XFieldAttribute* XBundleObsoleteFrom(int version)
{
    return kObsolete[Clamp(version)];
}
