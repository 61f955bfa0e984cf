#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "support/program_end.h"

// The action must end the program through fatalError with exactly this message.
inline void expectFatal(const std::function<void()>& action, const char* message) {
    const ProgramEnded ended = expectProgramEnd(action);
    EXPECT_EQ(ended.code, 255) << message;
    EXPECT_STREQ(ended.what(), message);
}
