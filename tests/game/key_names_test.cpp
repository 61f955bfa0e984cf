/*
 * Checks the key-name table that fillKeyNames builds. Where two pairs share a code, the later one
 * is expected to stand. Codes with no pair, and every code from 227 to the end of the table, must
 * read as empty. keyName must give an empty name for codes outside the table.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/key_names.h"
#include "support/program_state.h"

namespace {

using KeyNames = ProgramStateTest;

TEST_F(KeyNames, LaterPairsWinAndUnnamedCodesStayEmpty) {
    fillKeyNames();
    const std::pair<int, const char*> cases[] = {
        {13, "Enter"}, {107, "-"}, {109, "="}, {108, "Numpad /"}, {111, "Numpad /"},
        {192, "Tilde"}, {226, "\\"}, {0, ""}, {93, ""}, {227, ""}, {299, ""}, {81, "q"},
    };
    for (const auto& [code, name] : cases) EXPECT_EQ(keyNames[code], name) << code;
    for (int code = 227; code < keyNameCount; ++code) EXPECT_EQ(keyNames[code], "") << code;
    EXPECT_EQ(std::count_if(keyNames.begin(), keyNames.end(), [](const auto& n) { return !n.empty(); }), 112);
}

TEST_F(KeyNames, CodesOutsideTheTableHaveNoName) {
    fillKeyNames();
    EXPECT_EQ(keyName(-1), "");
    EXPECT_EQ(keyName(300), "");
    EXPECT_EQ(keyName(9), "Tab");
}

}  // namespace
