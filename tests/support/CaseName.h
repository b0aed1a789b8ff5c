#pragma once

#include <gtest/gtest.h>
#include <string>

namespace quorvel::test {

// Names each case of a parameterised test after the name field of its row.
template <typename Case> std::string caseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

} // namespace quorvel::test
