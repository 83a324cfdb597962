// NodePath: a cached lookup of a named locator inside a scene graph. Find walks the graph once
// and keeps the chain of transform cores from the root down to the locator's own transform;
// ComputeWorldMatrix then multiplies that chain without searching again. Meshes keep one record
// for their last locator. The walk keeps its state in process-wide variables: main thread only,
// one lookup at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XMath/XMatrixTypes.h"
#include "XS/transforms/XMatrix.h"

class XContainer;

struct NodePathRecord
{
    // Root side first, the locator's transform last.
    std::vector<HuxPtr<XMatrix>> chain;
    XString name;
    // -1 while the record holds no lookup.
    int32_t hash = -1;
};

class NodePath
{
public:
    // The name's hash: h = 5381, h = (h * 33) ^ byte, in 32 bits.
    static int32_t HashName(const char* name);
    // 0 with the record filled; 0x80004005 with the record unchanged when the walk found nothing.
    static HRESULT Find(NodePathRecord& record, XContainer* root, const char* name);
    // Identity, then each node's local matrix times the running one, root first.
    static void ComputeWorldMatrix(const NodePathRecord& record, XMatrix43f& out);
    // False for a null name; otherwise whether its hash is the record's.
    static bool IsSameName(const NodePathRecord& record, const char* name);
    static void Clear(NodePathRecord& record);
};
