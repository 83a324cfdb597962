// HMetalFunction: the wrapper of a shader function of the application's
// Metal library. The Metal device loads each function once, keeps it in its function cache for
// the whole run and hands it out by name; pipeline keys name the two they are built from.
#pragma once

#include <memory>

#include "XRender/metal/HMetalRes.h"

namespace host
{
class MTLFunction;
}

class HMetalFunctionImpl : public HMetalResImpl
{
public:
    std::shared_ptr<host::MTLFunction> function;
};

class HMetalFunction final : public HMetalResOf<HMetalFunctionImpl, kHMetalRes_Function>
{
public:
    // Null when the Metal object could not be made.
    const std::shared_ptr<host::MTLFunction>& GetMTLFunction() const;
};
