// The main of every test executable: the world listener goes after the result printer,
// so that a test failed by a world check is reported as failed.
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    testenv::InstallWorldListener();
    return RUN_ALL_TESTS();
}
