// What the match description's tests share: g_Ms brought to its defaults through the editing
// bracket the program uses, and a saved description's value at a dotted path.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "HuxScript/Datum.h"
#include "Skurls/Match/MatchSpec.h"
#include "XBase/HuxPtr.h"

namespace MatchSpecTesting
{
// Invalidate, reset, begin editing, validate, end editing: every field holds its initialiser.
inline void BuildDefaults()
{
    MatchSpec::Invalidate();
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    MatchSpec::Validate();
    MatchSpec::EndEdit();
}

// The bracket with the edits in the middle.
template <class Edit> void Build(Edit&& edit)
{
    MatchSpec::Invalidate();
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    edit();
    MatchSpec::Validate();
    MatchSpec::EndEdit();
}

// The value text of a datum's descendant ("m_Match.Teams.[0].ID.Value"); "<missing>" when
// there is none.
inline std::string ValueAt(const HuxScript::Datum* root, const std::string& path)
{
    const HuxScript::Datum* found = root->Find(path.c_str());
    return found != nullptr ? std::string(found->GetValueText() != nullptr ? found->GetValueText() : "")
                            : std::string("<missing>");
}

class MatchSpecTest : public ::testing::Test
{
protected:
    void SetUp() override { BuildDefaults(); }
    void TearDown() override { BuildDefaults(); }
};
} // namespace MatchSpecTesting
