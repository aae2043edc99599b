// What every test file includes first, compiled once (tests/CMakeLists.txt):
// GoogleTest, most of each test file's compile time.
#pragma once
#pragma GCC system_header

#include <gtest/gtest.h>
