#pragma once

#include <gtest/gtest.h>

#include "assets/pfx_info.h"

// Every particle test starts before the program-wide list exists and leaves none behind.
class PfxListTest : public testing::Test {
protected:
    PfxListTest() { pfxInfos.reset(); }
    ~PfxListTest() override { pfxInfos.reset(); }

    static std::vector<std::string> listedNames() {
        std::vector<std::string> names;
        if (pfxInfos)
            for (const PfxInfoRef& info : *pfxInfos) names.push_back(info->name);
        return names;
    }
};
