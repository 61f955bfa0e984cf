#pragma once

#include <gtest/gtest.h>

#include <string>

// The cases of a value-parameterised test carry a `name` that says what the case does.
// Given to INSTANTIATE_TEST_SUITE_P as its name generator, this ends each test's name
// with it, so that GoogleTest and ctest name a case by what it does, not by its index
// or its bytes. (A case type also gets a PrintTo that prints the name, for the lines
// that show the parameter.)
template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}
