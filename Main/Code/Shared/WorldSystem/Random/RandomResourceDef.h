// RandomResourceDef: one random resource a level can be built from: a prefab or decal file name,
// the chance that a piece of it is placed at all, and whether its original is mirrored. Node
// lists (branch, decal, dressing), random-start chains and the random resource manager's
// databases all hold these; the databases are ordered and looked up by name and mirroring.
#pragma once

#include "XBase/XString.h"

struct RandomResourceDef
{
    // Empty means unspecified.
    XString m_Filename;
    // 0 to 1.
    float m_SpawnProbability = 1.0f;
    // Set only for the mirrored second registration of a "fort" prefab.
    bool m_bFlipped = false;

    // The file name is not empty.
    bool IsSpecified() const { return !m_Filename.IsEmpty(); }
    // Same file name and same mirroring; the probability takes no part.
    bool isEqual(const RandomResourceDef& other) const
    {
        return m_bFlipped == other.m_bFlipped && m_Filename == other.m_Filename;
    }
    // By file name, byte for byte, then unflipped before flipped; the probability takes no part.
    bool operator<(const RandomResourceDef& other) const
    {
        const int order = m_Filename.Compare(other.m_Filename);
        if (order != 0)
            return order < 0;
        return !m_bFlipped && other.m_bFlipped;
    }
};
