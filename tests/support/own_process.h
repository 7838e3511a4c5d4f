// A case that depends on what the program keeps for its whole run (state
// inside the code under test that no test can put back) runs its body in a
// process of its own, started afresh, which reports its failures on its way
// out; the cases before it in the same process then change nothing for it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

inline void run_in_own_process(const std::function<void()>& body)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            body();
            const ::testing::TestResult* r = ::testing::UnitTest::GetInstance()->current_test_info()->result();
            for (int i = 0; i < r->total_part_count(); i++) {
                const ::testing::TestPartResult& part = r->GetTestPartResult(i);
                if (part.failed())
                    std::fprintf(stderr, "%s:%d: %s\n", part.file_name() ? part.file_name() : "?",
                                 part.line_number(), part.message());
            }
            std::fflush(stderr);
            std::_Exit(r->Failed() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}
