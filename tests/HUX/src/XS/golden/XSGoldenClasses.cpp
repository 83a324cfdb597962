/*
 * Gathers pointers to the golden rows in a vector built on first use, so that row lists in other
 * source files can add to it during static initialisation, whichever runs first.
 */
#include "HUX/src/XS/golden/XSGoldenClasses.h"

namespace XSTest
{
namespace
{
std::vector<const GoldenClass*>& Rows()
{
    static std::vector<const GoldenClass*> rows;
    return rows;
}
} // namespace

const std::vector<const GoldenClass*>& GoldenTable()
{
    return Rows();
}

XSGoldenRows::XSGoldenRows(const GoldenClass* rows, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        Rows().push_back(rows + i);
}
} // namespace XSTest
