// What the bullet tracers' tests share: the lines the tracers draw, taken through the draw hook
// for as long as a rig lives, and a gun's look read from its keys.
#pragma once

#include <string>
#include <vector>

#include "HuxScript/Datum.h"
#include "Skurls/Payload/TracerSet.h"

namespace TracerSetKit
{
struct Drawn
{
    std::vector<TracerSet::Line> lines;
    static void Take(void* context, const TracerSet::Line& line) { static_cast<Drawn*>(context)->lines.push_back(line); }
};

struct DrawRig
{
    DrawRig() { TracerSet::SetDrawHook(&Drawn::Take, &drawn); }
    ~DrawRig() { TracerSet::SetDrawHook(nullptr, nullptr); }
    DrawRig(const DrawRig&) = delete;
    DrawRig& operator=(const DrawRig&) = delete;
    Drawn drawn;
};

inline HuxPtr<HuxScript::Datum> Look(const std::string& keys)
{
    const std::string text = "Gadget = { " + keys + " }";
    return HuxScript::Datum::Load("look", text.data(), text.data() + text.size());
}
} // namespace TracerSetKit
