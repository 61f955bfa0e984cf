#pragma once

#include <gtest/gtest.h>

#include "assets/pfx_info.h"
#include "support/asset_state.h"

// Every particle test starts before the program-wide list exists and leaves none behind.
class PfxListTest : public testing::Test {
protected:
    const AssetState state;

    static std::vector<std::string> listedNames() {
        std::vector<std::string> names;
        if (pfxInfos)
            for (const PfxInfoRef& info : *pfxInfos) names.push_back(info->name);
        return names;
    }
};
