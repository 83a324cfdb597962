// The descriptors, shared member tables and static objects of the maths value types. The
// objects are defined in table order: that order is the order of construction, so it fixes
// their type ids; keep new types at the end.
#include "XMath/XMathTypeInfo.h"

#include <cstddef>

#include "XBase/BooleanTypeInfo.h"
#include "XBase/Float32TypeInfo.h"
#include "XBase/IntegerTypeInfo.h"
#include "XMath/XMathModule.h"
#include "XMath/XMathTypes.h"

namespace
{
// A member record: name, offset in the high half of the word, member type.
#define XMATH_MEMBER(name, offset, type)                                                                     \
    {                                                                                                        \
        name, HuxMemberOffset(offset), type                                                                  \
    }

// Member tables, shared within a family: a type of n members uses the first n records.
// float colour
const ValueTypeMember kFloatColorMembers[] = {
    XMATH_MEMBER("r", 0, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("g", 4, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("b", 8, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("a", 12, &XBase::g_Float32TypeInfo),
};
// byte colour
const ValueTypeMember kByteColorMembers[] = {
    XMATH_MEMBER("r", 0, &XBase::g_Uint8TypeInfo),
    XMATH_MEMBER("g", 1, &XBase::g_Uint8TypeInfo),
    XMATH_MEMBER("b", 2, &XBase::g_Uint8TypeInfo),
    XMATH_MEMBER("a", 3, &XBase::g_Uint8TypeInfo),
};
// packed colour (4444)
const ValueTypeMember kColor4444Members[] = {
    XMATH_MEMBER("color", 0, &XBase::g_Uint16TypeInfo),
};
// packed colour (1555)
const ValueTypeMember kColor1555Members[] = {
    XMATH_MEMBER("color", 0, &XBase::g_Uint16TypeInfo),
};
// float xyzw
const ValueTypeMember kFloatXyzwMembers[] = {
    XMATH_MEMBER("x", 0, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("y", 4, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("z", 8, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("w", 12, &XBase::g_Float32TypeInfo),
};
// short xyzw
const ValueTypeMember kShortXyzwMembers[] = {
    XMATH_MEMBER("x", 0, &XBase::g_Int16TypeInfo),
    XMATH_MEMBER("y", 2, &XBase::g_Int16TypeInfo),
    XMATH_MEMBER("z", 4, &XBase::g_Int16TypeInfo),
    XMATH_MEMBER("w", 6, &XBase::g_Int16TypeInfo),
};
// byte xyzw
const ValueTypeMember kByteXyzwMembers[] = {
    XMATH_MEMBER("x", 0, &XBase::g_Int8TypeInfo),
    XMATH_MEMBER("y", 1, &XBase::g_Int8TypeInfo),
    XMATH_MEMBER("z", 2, &XBase::g_Int8TypeInfo),
    XMATH_MEMBER("w", 3, &XBase::g_Int8TypeInfo),
};
// 4 x 3 matrix
const ValueTypeMember kMatrix43Members[] = {
    XMATH_MEMBER("m11", 0, &XBase::g_Float32TypeInfo),  XMATH_MEMBER("m12", 4, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("m13", 8, &XBase::g_Float32TypeInfo),  XMATH_MEMBER("m21", 12, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("m22", 16, &XBase::g_Float32TypeInfo), XMATH_MEMBER("m23", 20, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("m31", 24, &XBase::g_Float32TypeInfo), XMATH_MEMBER("m32", 28, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("m33", 32, &XBase::g_Float32TypeInfo), XMATH_MEMBER("m41", 36, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("m42", 40, &XBase::g_Float32TypeInfo), XMATH_MEMBER("m43", 44, &XBase::g_Float32TypeInfo),
};
// 4 x 4 matrix
const ValueTypeMember kMatrix44Members[] = {
    XMATH_MEMBER("m11", 0, &XBase::g_Float32TypeInfo),  XMATH_MEMBER("m12", 4, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("m13", 8, &XBase::g_Float32TypeInfo),  XMATH_MEMBER("m14", 12, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("m21", 16, &XBase::g_Float32TypeInfo), XMATH_MEMBER("m22", 20, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("m23", 24, &XBase::g_Float32TypeInfo), XMATH_MEMBER("m24", 28, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("m31", 32, &XBase::g_Float32TypeInfo), XMATH_MEMBER("m32", 36, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("m33", 40, &XBase::g_Float32TypeInfo), XMATH_MEMBER("m34", 44, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("m41", 48, &XBase::g_Float32TypeInfo), XMATH_MEMBER("m42", 52, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("m43", 56, &XBase::g_Float32TypeInfo), XMATH_MEMBER("m44", 60, &XBase::g_Float32TypeInfo),
};
// bound sphere
const ValueTypeMember kBoundSphereMembers[] = {
    XMATH_MEMBER("x", 0, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("y", 4, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("z", 8, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("Radius", 12, &XBase::g_Float32TypeInfo),
};
// bound box
const ValueTypeMember kBoundBoxMembers[] = {
    XMATH_MEMBER("min_x", 0, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("min_y", 4, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("min_z", 8, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("max_x", 12, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("max_y", 16, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("max_z", 20, &XBase::g_Float32TypeInfo),
};
// frustum
const ValueTypeMember kFrustumMembers[] = {
    XMATH_MEMBER("Left", 0, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("Right", 4, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("Top", 8, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("Bottom", 12, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("Front", 16, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("Back", 20, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("Parallel", 24, &XBase::g_BooleanTypeInfo),
};
// ray
const ValueTypeMember kRayMembers[] = {
    XMATH_MEMBER("Pos_x", 0, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("Pos_y", 4, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("Pos_z", 8, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("Dir_x", 12, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("Dir_y", 16, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("Dir_z", 20, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("Infinite", 24, &XBase::g_BooleanTypeInfo),
};
// quaternion
const ValueTypeMember kQuatMembers[] = {
    XMATH_MEMBER("x", 0, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("y", 4, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("z", 8, &XBase::g_Float32TypeInfo),
    XMATH_MEMBER("w", 12, &XBase::g_Float32TypeInfo),
};
} // namespace

// Class ids: each value type has one of its own.
const CLSID CLSID_XColor1f = {0x36B17042, 0x922F, 0x4C82, {0xB7, 0xCB, 0x73, 0xF1, 0xFA, 0x60, 0x74, 0x36}};
// The first two records of the float colour table, r at 0 and g at 4, so 8 bytes.
const CLSID CLSID_XColor2f = {0x694145DA, 0x1692, 0x4B69, {0x97, 0xD1, 0x20, 0x74, 0x40, 0xF0, 0x81, 0x1C}};
// Three records, r, g and b, 12 bytes: no alpha member is listed for it.
const CLSID CLSID_XColor3f = {0xC6792FFF, 0x603A, 0x4E2C, {0xAB, 0xC7, 0xAE, 0xA8, 0x68, 0xF6, 0xA7, 0x3D}};
// The whole float colour table: a at 12 closes the 16 bytes.
const CLSID CLSID_XColor4f = {0xB8BFA2BB, 0x55F6, 0x405D, {0xA7, 0xF8, 0x8E, 0xBB, 0xA7, 0x19, 0x76, 0x5C}};
// The ub colours use unsigned byte members, one byte apart; this one is a single r of 1 byte.
const CLSID CLSID_XColor1ub = {0x9CEAF6C2, 0xD257, 0x4045, {0xB8, 0x58, 0x71, 0xD6, 0x5F, 0xAB, 0x7E, 0x85}};
const CLSID CLSID_XColor2ub = {0x085B18F8, 0x1BB2, 0x40AC, {0x93, 0xB9, 0x52, 0x6B, 0xE6, 0x13, 0x5D, 0xB4}};
// Three bytes with a recorded alignment of 4: the size is not rounded up, so a padding byte in
// XColor3ub would fail the size check below.
const CLSID CLSID_XColor3ub = {0x24FBC9D4, 0xDA7C, 0x4E90, {0x8C, 0x81, 0x4D, 0xEC, 0xC3, 0x94, 0xDE, 0x05}};
const CLSID CLSID_XColor4ub = {0x214C089B, 0x679B, 0x4F83, {0x9A, 0x24, 0x56, 0x3F, 0x4C, 0xDF, 0x1F, 0xC7}};
// A single 16-bit member named color, so the channels inside it are not reachable as members of
// their own; 2 bytes.
const CLSID CLSID_XColor4444 = {0xDE1F13D6, 0x34F8, 0x4E1F, {0x86, 0xCB, 0xFF, 0x64, 0xC9, 0xFD, 0x6B, 0x0D}};
// The same shape as Color4444, one 16-bit word, so code that goes by members alone cannot tell the
// two apart; the name and this id do.
const CLSID CLSID_XColor1555 = {0x82F646B4, 0xC1A5, 0x4AEF, {0xA2, 0x3E, 0x0A, 0xF9, 0x87, 0x7F, 0xFD, 0x04}};
// Coord, Normal and Vector share the xyzw tables: Coord3f, Normal3f and Vector3f list the same x,
// y, z at 0, 4, 8, and differ in name and class id.
const CLSID CLSID_XCoord1f = {0x6B69BF50, 0xF165, 0x4C52, {0xBC, 0x8D, 0x57, 0xA6, 0x28, 0x69, 0x5F, 0xF7}};
const CLSID CLSID_XCoord2f = {0xB6DD024D, 0xEE98, 0x4EAE, {0xAA, 0x1B, 0x63, 0x74, 0x63, 0xA3, 0x7F, 0x2D}};
const CLSID CLSID_XCoord3f = {0x4D607875, 0xD7DB, 0x4BD2, {0x8D, 0xED, 0x24, 0x82, 0xF7, 0x2C, 0xAE, 0x79}};
const CLSID CLSID_XCoord4f = {0xB743FA37, 0xE58E, 0x4D58, {0xB8, 0x2D, 0xB3, 0x26, 0x93, 0x7B, 0xC9, 0x5E}};
// The s types step by 2 bytes, so n members take 2n: 2 bytes here, 8 for Coord4s.
const CLSID CLSID_XCoord1s = {0x66FEBF04, 0xE08D, 0x4008, {0xB6, 0xAD, 0x17, 0x78, 0x00, 0xD9, 0xAB, 0x97}};
const CLSID CLSID_XCoord2s = {0x585EBB7B, 0x1F43, 0x4266, {0xA6, 0x79, 0xC1, 0x49, 0x20, 0x84, 0x74, 0x5B}};
const CLSID CLSID_XCoord3s = {0x1ECB4325, 0x7273, 0x4120, {0x9B, 0x5C, 0x65, 0xBC, 0xAD, 0xFA, 0x43, 0xF7}};
const CLSID CLSID_XCoord4s = {0x2E0A1EB6, 0x01E3, 0x44C4, {0xAA, 0x3C, 0x61, 0x46, 0x80, 0x63, 0x93, 0xA0}};
// The b types use signed bytes, g_Int8TypeInfo, where the ub colours use g_Uint8TypeInfo: the same
// byte 0xFF is -1 here and 255 there.
const CLSID CLSID_XCoord1b = {0x639F2BE0, 0x1655, 0x46AD, {0xAF, 0xCF, 0x8A, 0xBC, 0xF4, 0x97, 0x9E, 0x78}};
const CLSID CLSID_XCoord2b = {0xA9AD5392, 0x4DE0, 0x4557, {0x89, 0xF0, 0x88, 0xB8, 0x72, 0x0E, 0x70, 0xA1}};
// Three bytes with a recorded alignment of 2, so the size is not a multiple of it; as with
// Color3ub, the size is the exact sum of the members.
const CLSID CLSID_XCoord3b = {0x0108BD8B, 0xAA92, 0x4451, {0x98, 0x37, 0x70, 0x7C, 0x67, 0x62, 0x8C, 0x56}};
const CLSID CLSID_XCoord4b = {0x9884871F, 0xABB4, 0x42A9, {0x98, 0xCF, 0xF1, 0xF9, 0x86, 0xAA, 0x16, 0x3B}};
// The Normal family starts at two members; there is no one-member form as Color and Coord have.
const CLSID CLSID_XNormal2f = {0x2D8DE79B, 0xA2D1, 0x4994, {0xBF, 0xB1, 0xC0, 0xC1, 0xF9, 0xFB, 0x08, 0xD6}};
const CLSID CLSID_XNormal3f = {0x39D522BF, 0x5302, 0x4C87, {0x85, 0xD4, 0x80, 0x4D, 0xDA, 0xF9, 0xFB, 0x14}};
const CLSID CLSID_XNormal4f = {0x5033E1A0, 0x4FAB, 0x48F5, {0x9D, 0xFE, 0x69, 0xDC, 0x7F, 0xD9, 0x5C, 0xD6}};
// Short normals keep the alignment of 2 that short coords have; Vector2s records 4.
const CLSID CLSID_XNormal2s = {0xF09475C9, 0xC408, 0x48AE, {0x8E, 0x76, 0x46, 0xA6, 0x82, 0xA0, 0x6F, 0x32}};
const CLSID CLSID_XNormal3s = {0x45FAE758, 0x764C, 0x4C8E, {0xA3, 0x33, 0xCC, 0x80, 0xF6, 0xAE, 0xFE, 0x96}};
const CLSID CLSID_XNormal4s = {0x5787D9B7, 0x87EE, 0x4D15, {0xB4, 0x19, 0xF5, 0x8C, 0x80, 0xA6, 0x8A, 0xEA}};
const CLSID CLSID_XNormal2b = {0xCE0EB52D, 0xBA57, 0x4970, {0x83, 0x4C, 0xB1, 0x5F, 0xEB, 0xDE, 0xED, 0x39}};
const CLSID CLSID_XNormal3b = {0x4186F103, 0x5CCB, 0x47B6, {0xAF, 0xAD, 0x77, 0xE5, 0xF0, 0x01, 0xE3, 0xBA}};
const CLSID CLSID_XNormal4b = {0xC5C3C02D, 0x532C, 0x4EC5, {0x93, 0x4E, 0xA8, 0x73, 0x9B, 0x72, 0xB2, 0x0A}};
// Like Normal, Vector starts at two members: x at 0, y at 4, 8 bytes.
const CLSID CLSID_XVector2f = {0x3E23EB7A, 0x54EF, 0x4A4D, {0x89, 0x71, 0x34, 0x7E, 0x88, 0x69, 0x06, 0xEF}};
const CLSID CLSID_XVector3f = {0xCB4AC390, 0x0639, 0x40AA, {0x82, 0x66, 0xD2, 0xB1, 0x24, 0x08, 0x4F, 0x05}};
const CLSID CLSID_XVector4f = {0x90131473, 0x79C3, 0x4C7E, {0x91, 0x44, 0xBE, 0x82, 0xBD, 0x2A, 0x55, 0x06}};
// Same members and 4 bytes as Coord2s and Normal2s, but a recorded alignment of 4 instead of 2, so
// the descriptors are not interchangeable between the families.
const CLSID CLSID_XVector2s = {0x955C7133, 0xB271, 0x404C, {0xA0, 0x16, 0x9F, 0x7C, 0x4A, 0xF5, 0xB5, 0xD5}};
const CLSID CLSID_XVector3s = {0x03B277E3, 0x8B5B, 0x4168, {0x9C, 0xFA, 0xEE, 0x2A, 0x78, 0xF6, 0x8B, 0xBD}};
const CLSID CLSID_XVector4s = {0xE0171E1C, 0x7247, 0x44F4, {0xAD, 0xA6, 0xC2, 0xE7, 0xBB, 0xC0, 0xF0, 0x44}};
// The byte vectors also record 4, against 2 for byte coords and normals; the check accepts it
// because alignof may be smaller than the recorded value.
const CLSID CLSID_XVector2b = {0xB3ECEB0D, 0xD716, 0x4B69, {0x88, 0xDF, 0x9C, 0x7C, 0xE9, 0x79, 0xB2, 0xAF}};
const CLSID CLSID_XVector3b = {0xDF06B4E8, 0xC9C2, 0x4028, {0xB2, 0xBF, 0xCA, 0x2D, 0x4A, 0xE7, 0x6A, 0xB7}};
const CLSID CLSID_XVector4b = {0x227D6D57, 0x5387, 0x47BB, {0x86, 0xF4, 0x8D, 0x6F, 0x69, 0x1B, 0xC4, 0x87}};
// Nine records of the 4 x 3 table, m11 to m33. Sharing works because both matrices have rows of
// three floats: m21 is at 12 in each, and m33 at 32 ends the 36 bytes.
const CLSID CLSID_XMatrix3f = {0x0C21B457, 0x53FA, 0x4BB1, {0x96, 0x8B, 0x6B, 0x64, 0xF4, 0xF1, 0x7F, 0xDC}};
// All twelve records: the fourth row, m41 to m43, starts at 36, right behind the part Matrix3f
// uses, and ends at 48.
const CLSID CLSID_XMatrix43f = {0x26430FB5, 0x1CA3, 0x431A, {0x92, 0x1D, 0x1F, 0xB3, 0x27, 0xEF, 0x5F, 0x21}};
// Needs a table of its own because a row has four floats: m21 moves from 12 to 16, and m44 at 60
// ends the 64 bytes.
const CLSID CLSID_XMatrix4f = {0xF00F80E6, 0xD03C, 0x46FA, {0x95, 0xD3, 0x29, 0xA8, 0x9B, 0xEB, 0xD0, 0xB2}};
// Laid out like the four floats of the xyzw table, but with a table of its own because the fourth
// member is named Radius.
const CLSID CLSID_XBoundSphere = {
    0x7D4B27B4, 0xF742, 0x40DF, {0x91, 0x5B, 0xA5, 0xFA, 0x8B, 0x15, 0xFF, 0xAA}};
// Two corners of three floats: min_x to min_z at 0 to 8, max_x to max_z at 12 to 20, 24 bytes.
const CLSID CLSID_XBoundBox = {0xD36710F2, 0xB1CE, 0x436F, {0x87, 0x1D, 0x73, 0x68, 0x6F, 0xE1, 0xDD, 0xD4}};
// Six floats fill 24 bytes and the Parallel flag starts there; the recorded 28 takes in the flag
// and any padding behind it.
const CLSID CLSID_XFrustum = {0x47D13DD4, 0xEB22, 0x49D9, {0x97, 0x92, 0xE4, 0x82, 0xDA, 0xD0, 0x75, 0x7D}};
// The Pos floats lie at 0 to 8, the Dir floats at 12 to 20, then the Infinite flag at 24: the same
// 28-byte shape as Frustum.
const CLSID CLSID_XRay = {0x2E335668, 0x5612, 0x4C24, {0xA7, 0x44, 0x5E, 0xCB, 0x04, 0x23, 0x46, 0x41}};
// Same four names and offsets as the float xyzw table, kept in a separate table, so a change to
// the quaternion's members leaves the Coord, Normal and Vector types alone.
const CLSID CLSID_XQuat = {0x77938B83, 0xD18C, 0x4107, {0xAB, 0x06, 0x93, 0x97, 0xB2, 0xC1, 0x7E, 0x4F}};

namespace
{
// The storage types must have exactly the sizes the descriptors give, or arrays would step wrong.
#define XMATH_DESCRIPTOR(Name, table, count, size, alignment)                                                \
    static_assert(sizeof(X##Name) == (size), "descriptor size of " #Name);                                   \
    static_assert(alignof(X##Name) <= (alignment), "descriptor alignment of " #Name);                        \
    static_assert((count) <= sizeof(table) / sizeof(table[0]), "member table of " #Name);                    \
    const HuxClassDescriptor kDescriptor_##Name = {                                                          \
        #Name, kXMathValueTypeCode, (size), &CLSID_X##Name, &g_XMathModule, (alignment), (count), 0, table};

// Each line gives name, table, member count, size and alignment. The count picks a prefix of the
// shared table: Color3f takes 3 of 4 records, r, g and b, and 3 x 4 bytes gives the 12. A count
// above the table's length fails to compile, and so does a size that differs from sizeof. The
// descriptors stand before the type info objects because the constructors take their addresses.
XMATH_DESCRIPTOR(Color1f, kFloatColorMembers, 1, 4, 4)
XMATH_DESCRIPTOR(Color2f, kFloatColorMembers, 2, 8, 4)
XMATH_DESCRIPTOR(Color3f, kFloatColorMembers, 3, 12, 4)
XMATH_DESCRIPTOR(Color4f, kFloatColorMembers, 4, 16, 4)
XMATH_DESCRIPTOR(Color1ub, kByteColorMembers, 1, 1, 1)
XMATH_DESCRIPTOR(Color2ub, kByteColorMembers, 2, 2, 2)
XMATH_DESCRIPTOR(Color3ub, kByteColorMembers, 3, 3, 4)
XMATH_DESCRIPTOR(Color4ub, kByteColorMembers, 4, 4, 4)
XMATH_DESCRIPTOR(Color4444, kColor4444Members, 1, 2, 4)
XMATH_DESCRIPTOR(Color1555, kColor1555Members, 1, 2, 4)
XMATH_DESCRIPTOR(Coord1f, kFloatXyzwMembers, 1, 4, 4)
XMATH_DESCRIPTOR(Coord2f, kFloatXyzwMembers, 2, 8, 4)
XMATH_DESCRIPTOR(Coord3f, kFloatXyzwMembers, 3, 12, 4)
XMATH_DESCRIPTOR(Coord4f, kFloatXyzwMembers, 4, 16, 4)
XMATH_DESCRIPTOR(Coord1s, kShortXyzwMembers, 1, 2, 2)
XMATH_DESCRIPTOR(Coord2s, kShortXyzwMembers, 2, 4, 2)
XMATH_DESCRIPTOR(Coord3s, kShortXyzwMembers, 3, 6, 2)
XMATH_DESCRIPTOR(Coord4s, kShortXyzwMembers, 4, 8, 2)
XMATH_DESCRIPTOR(Coord1b, kByteXyzwMembers, 1, 1, 2)
XMATH_DESCRIPTOR(Coord2b, kByteXyzwMembers, 2, 2, 2)
XMATH_DESCRIPTOR(Coord3b, kByteXyzwMembers, 3, 3, 2)
XMATH_DESCRIPTOR(Coord4b, kByteXyzwMembers, 4, 4, 2)
XMATH_DESCRIPTOR(Normal2f, kFloatXyzwMembers, 2, 8, 4)
XMATH_DESCRIPTOR(Normal3f, kFloatXyzwMembers, 3, 12, 4)
XMATH_DESCRIPTOR(Normal4f, kFloatXyzwMembers, 4, 16, 4)
XMATH_DESCRIPTOR(Normal2s, kShortXyzwMembers, 2, 4, 2)
XMATH_DESCRIPTOR(Normal3s, kShortXyzwMembers, 3, 6, 2)
XMATH_DESCRIPTOR(Normal4s, kShortXyzwMembers, 4, 8, 2)
XMATH_DESCRIPTOR(Normal2b, kByteXyzwMembers, 2, 2, 2)
XMATH_DESCRIPTOR(Normal3b, kByteXyzwMembers, 3, 3, 2)
XMATH_DESCRIPTOR(Normal4b, kByteXyzwMembers, 4, 4, 2)
XMATH_DESCRIPTOR(Vector2f, kFloatXyzwMembers, 2, 8, 4)
XMATH_DESCRIPTOR(Vector3f, kFloatXyzwMembers, 3, 12, 4)
XMATH_DESCRIPTOR(Vector4f, kFloatXyzwMembers, 4, 16, 4)
XMATH_DESCRIPTOR(Vector2s, kShortXyzwMembers, 2, 4, 4)
XMATH_DESCRIPTOR(Vector3s, kShortXyzwMembers, 3, 6, 4)
XMATH_DESCRIPTOR(Vector4s, kShortXyzwMembers, 4, 8, 4)
XMATH_DESCRIPTOR(Vector2b, kByteXyzwMembers, 2, 2, 4)
XMATH_DESCRIPTOR(Vector3b, kByteXyzwMembers, 3, 3, 4)
XMATH_DESCRIPTOR(Vector4b, kByteXyzwMembers, 4, 4, 4)
XMATH_DESCRIPTOR(Matrix3f, kMatrix43Members, 9, 36, 4)
XMATH_DESCRIPTOR(Matrix43f, kMatrix43Members, 12, 48, 4)
XMATH_DESCRIPTOR(Matrix4f, kMatrix44Members, 16, 64, 4)
XMATH_DESCRIPTOR(BoundSphere, kBoundSphereMembers, 4, 16, 4)
XMATH_DESCRIPTOR(BoundBox, kBoundBoxMembers, 6, 24, 4)
XMATH_DESCRIPTOR(Frustum, kFrustumMembers, 7, 28, 4)
XMATH_DESCRIPTOR(Ray, kRayMembers, 7, 28, 4)
XMATH_DESCRIPTOR(Quat, kQuatMembers, 4, 16, 4)

// The members the storage types declare must lie where the tables put them.
static_assert(offsetof(XFrustum, parallel) == 24 && offsetof(XRay, infinite) == 24);
// What lies before these members takes three floats, 3 x 4 = 12. The size check alone would still
// pass if radius came first or max before min, so the position is tested by itself.
static_assert(offsetof(XBoundBox, max) == 12 && offsetof(XBoundSphere, radius) == 12);
// One type for each member width: the fourth member lies at 3 x 4 = 12 for floats, 3 x 2 = 6 for
// shorts and 3 x 1 = 3 for bytes.
static_assert(offsetof(XColor4f, a) == 12 && offsetof(XVector4s, w) == 6 && offsetof(XVector4b, w) == 3);
} // namespace

// Written with full XMath:: names because it is expanded outside that namespace. The constructor
// only passes the descriptor's address to the base; the kDescriptor_ names are local to this file,
// so the constructors have to be defined here. The object's closing semicolon is inside the macro,
// so uses carry none.
#define XMATH_DEFINE_VALUE_TYPE_INFO(Name)                                                                   \
    XMath::X##Name##TypeInfo::X##Name##TypeInfo() : XBase::ValueTypeInfo(&kDescriptor_##Name) {}             \
    XMath::X##Name##TypeInfo::~X##Name##TypeInfo() = default;                                                \
    XMath::X##Name##TypeInfo XMath::g_X##Name##TypeInfo;

// Within one source file these static objects are constructed from top to bottom. If Color1f gets
// id n, Color4444, the ninth, gets n + 8 and Quat n + 47; a line put in before Color4444 would
// move every later id up by one. Across source files the order is not fixed, so a static
// initialiser elsewhere cannot count on these objects being built.
XMATH_DEFINE_VALUE_TYPE_INFO(Color1f)
XMATH_DEFINE_VALUE_TYPE_INFO(Color2f)
XMATH_DEFINE_VALUE_TYPE_INFO(Color3f)
XMATH_DEFINE_VALUE_TYPE_INFO(Color4f)
XMATH_DEFINE_VALUE_TYPE_INFO(Color1ub)
XMATH_DEFINE_VALUE_TYPE_INFO(Color2ub)
XMATH_DEFINE_VALUE_TYPE_INFO(Color3ub)
XMATH_DEFINE_VALUE_TYPE_INFO(Color4ub)
XMATH_DEFINE_VALUE_TYPE_INFO(Color4444)
XMATH_DEFINE_VALUE_TYPE_INFO(Color1555)
XMATH_DEFINE_VALUE_TYPE_INFO(Coord1f)
XMATH_DEFINE_VALUE_TYPE_INFO(Coord2f)
XMATH_DEFINE_VALUE_TYPE_INFO(Coord3f)
XMATH_DEFINE_VALUE_TYPE_INFO(Coord4f)
XMATH_DEFINE_VALUE_TYPE_INFO(Coord1s)
XMATH_DEFINE_VALUE_TYPE_INFO(Coord2s)
XMATH_DEFINE_VALUE_TYPE_INFO(Coord3s)
XMATH_DEFINE_VALUE_TYPE_INFO(Coord4s)
XMATH_DEFINE_VALUE_TYPE_INFO(Coord1b)
XMATH_DEFINE_VALUE_TYPE_INFO(Coord2b)
XMATH_DEFINE_VALUE_TYPE_INFO(Coord3b)
XMATH_DEFINE_VALUE_TYPE_INFO(Coord4b)
XMATH_DEFINE_VALUE_TYPE_INFO(Normal2f)
XMATH_DEFINE_VALUE_TYPE_INFO(Normal3f)
XMATH_DEFINE_VALUE_TYPE_INFO(Normal4f)
XMATH_DEFINE_VALUE_TYPE_INFO(Normal2s)
XMATH_DEFINE_VALUE_TYPE_INFO(Normal3s)
XMATH_DEFINE_VALUE_TYPE_INFO(Normal4s)
XMATH_DEFINE_VALUE_TYPE_INFO(Normal2b)
XMATH_DEFINE_VALUE_TYPE_INFO(Normal3b)
XMATH_DEFINE_VALUE_TYPE_INFO(Normal4b)
XMATH_DEFINE_VALUE_TYPE_INFO(Vector2f)
XMATH_DEFINE_VALUE_TYPE_INFO(Vector3f)
XMATH_DEFINE_VALUE_TYPE_INFO(Vector4f)
XMATH_DEFINE_VALUE_TYPE_INFO(Vector2s)
XMATH_DEFINE_VALUE_TYPE_INFO(Vector3s)
XMATH_DEFINE_VALUE_TYPE_INFO(Vector4s)
XMATH_DEFINE_VALUE_TYPE_INFO(Vector2b)
XMATH_DEFINE_VALUE_TYPE_INFO(Vector3b)
XMATH_DEFINE_VALUE_TYPE_INFO(Vector4b)
XMATH_DEFINE_VALUE_TYPE_INFO(Matrix3f)
XMATH_DEFINE_VALUE_TYPE_INFO(Matrix43f)
XMATH_DEFINE_VALUE_TYPE_INFO(Matrix4f)
XMATH_DEFINE_VALUE_TYPE_INFO(BoundSphere)
XMATH_DEFINE_VALUE_TYPE_INFO(BoundBox)
XMATH_DEFINE_VALUE_TYPE_INFO(Frustum)
XMATH_DEFINE_VALUE_TYPE_INFO(Ray)
XMATH_DEFINE_VALUE_TYPE_INFO(Quat)

namespace XMath
{
// The result points at the first of kValueTypeCount entries with no null end marker, so callers
// loop by that count. The pointers are const, the type infos behind them are not.
XBase::ValueTypeInfo* const* GetValueTypeInfos()
{
    // Entry i has to be the i-th object defined above, counted from 0: Coord1f is entry 10,
    // Normal2f 22, Vector2f 31, Matrix3f 40, Quat 47. A new type needs an entry here and
    // kValueTypeCount raised with it: one entry too many fails to compile, one too few leaves a
    // null pointer at the end.
    static XBase::ValueTypeInfo* const kAll[kValueTypeCount] = {
        &g_XColor1fTypeInfo,   &g_XColor2fTypeInfo,   &g_XColor3fTypeInfo,  &g_XColor4fTypeInfo,
        &g_XColor1ubTypeInfo,  &g_XColor2ubTypeInfo,  &g_XColor3ubTypeInfo, &g_XColor4ubTypeInfo,
        &g_XColor4444TypeInfo, &g_XColor1555TypeInfo, &g_XCoord1fTypeInfo,  &g_XCoord2fTypeInfo,
        &g_XCoord3fTypeInfo,   &g_XCoord4fTypeInfo,   &g_XCoord1sTypeInfo,  &g_XCoord2sTypeInfo,
        &g_XCoord3sTypeInfo,   &g_XCoord4sTypeInfo,   &g_XCoord1bTypeInfo,  &g_XCoord2bTypeInfo,
        &g_XCoord3bTypeInfo,   &g_XCoord4bTypeInfo,   &g_XNormal2fTypeInfo, &g_XNormal3fTypeInfo,
        &g_XNormal4fTypeInfo,  &g_XNormal2sTypeInfo,  &g_XNormal3sTypeInfo, &g_XNormal4sTypeInfo,
        &g_XNormal2bTypeInfo,  &g_XNormal3bTypeInfo,  &g_XNormal4bTypeInfo, &g_XVector2fTypeInfo,
        &g_XVector3fTypeInfo,  &g_XVector4fTypeInfo,  &g_XVector2sTypeInfo, &g_XVector3sTypeInfo,
        &g_XVector4sTypeInfo,  &g_XVector2bTypeInfo,  &g_XVector3bTypeInfo, &g_XVector4bTypeInfo,
        &g_XMatrix3fTypeInfo,  &g_XMatrix43fTypeInfo, &g_XMatrix4fTypeInfo, &g_XBoundSphereTypeInfo,
        &g_XBoundBoxTypeInfo,  &g_XFrustumTypeInfo,   &g_XRayTypeInfo,      &g_XQuatTypeInfo,
    };
    // The array is static, so the pointer stays valid after the return and every call gives the
    // same one.
    return kAll;
}
} // namespace XMath
