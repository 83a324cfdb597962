// The host's character sets, as far as the shell uses them: the letters (Unicode letters and
// marks), the white space (spaces and tab), their union and the inverted set. Letters are
// known by a table of the scripts' ranges, which is close to the phone's but not identical.
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace host
{
class NSCharacterSet
{
public:
    static std::shared_ptr<NSCharacterSet> letterCharacterSet();
    static std::shared_ptr<NSCharacterSet> whitespaceCharacterSet();

    bool characterIsMember(char32_t c) const;
    std::shared_ptr<NSCharacterSet> invertedSet() const;

protected:
    typedef std::pair<char32_t, char32_t> Range; // inclusive

    NSCharacterSet() = default;
    std::vector<Range> m_ranges;
    bool m_inverted = false;

    friend class NSMutableCharacterSet;
};

class NSMutableCharacterSet : public NSCharacterSet
{
public:
    static std::shared_ptr<NSMutableCharacterSet> letterCharacterSet();
    static std::shared_ptr<NSMutableCharacterSet> whitespaceCharacterSet();

    // Only sets that are not inverted can be united here.
    void formUnionWithCharacterSet(const NSCharacterSet& other);
};
} // namespace host
