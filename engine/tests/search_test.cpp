#include "Search.h"

#include <gtest/gtest.h>

TEST(Search, Placeholder) {
    SUCCEED();
}
