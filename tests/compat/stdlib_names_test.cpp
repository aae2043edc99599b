// The DOS compilers' names beside <stdlib.h>: itoa, ltoa and ultoa in every base
// (negatives as their 32 bits' two's complement outside base 10), random(n)
// within its bounds beside the C library's random(), and randomize.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <climits>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace gravo::test {
namespace {

struct Conversion {
    long value;
    int base;
    const char* text;
};

// On Windows itoa and ltoa are the C library's own: the same table holds there.
TEST(DosNames, ItoaInEveryBase) {
    const Conversion table[] = {
        {0, 10, "0"},
        {0, 2, "0"},
        {255, 2, "11111111"},
        {8, 8, "10"},
        {-8, 10, "-8"},
        {123456, 10, "123456"},
        {48879, 16, "beef"},
        {35, 36, "z"},
        {1295, 36, "zz"},
        {INT_MAX, 16, "7fffffff"},
        {INT_MIN, 10, "-2147483648"},
        {INT_MIN, 16, "80000000"},
        {-1, 2, "11111111111111111111111111111111"},
        {-1, 8, "37777777777"},
        {-1, 16, "ffffffff"},
        {-255, 16, "ffffff01"},
        {-1, 36, "1z141z3"},
    };
    for (const Conversion& c : table) {
        char buffer[40] = "untouched";
        EXPECT_EQ(itoa(static_cast<int>(c.value), buffer, c.base), buffer);
        EXPECT_STREQ(buffer, c.text) << c.value << " in base " << c.base;
    }
}

TEST(DosNames, LtoaAndUltoa) {
    char buffer[80];
    EXPECT_STREQ(ltoa(-1L, buffer, 16), "ffffffff");
    EXPECT_STREQ(ltoa(-2147483647L - 1, buffer, 2), "10000000000000000000000000000000");
    EXPECT_STREQ(ltoa(-1000000L, buffer, 10), "-1000000");
    EXPECT_STREQ(ltoa(1000000L, buffer, 36), "lfls");
    EXPECT_STREQ(ultoa(4294967295UL, buffer, 16), "ffffffff");
    EXPECT_STREQ(ultoa(0UL, buffer, 2), "0");
    if constexpr (sizeof(long) == 8) {
        // Beyond 32 bits: a long's own 64.
        EXPECT_STREQ(ltoa(-4294967296L, buffer, 16), "ffffffff00000000");
        EXPECT_STREQ(ltoa(LONG_MIN, buffer, 10), "-9223372036854775808");
        EXPECT_STREQ(ultoa(ULONG_MAX, buffer, 2), std::string(64, '1').c_str());
    }
}

#if !defined(_WIN32)  // the companion's own conversions; Windows has no random()
TEST(DosNames, ABadBaseOrNoBufferWritesNothing) {
    char buffer[8] = "x";
    for (const int base : {-2, 0, 1, 37}) {
        EXPECT_STREQ(itoa(10, buffer, base), "") << base;
        EXPECT_STREQ(ltoa(10, buffer, base), "") << base;
        EXPECT_STREQ(ultoa(10, buffer, base), "") << base;
    }
    EXPECT_EQ(itoa(5, nullptr, 10), nullptr);
    EXPECT_EQ(ultoa(5, nullptr, 10), nullptr);
}

TEST(DosNames, TheCLibrarysRandomStaysItsOwn) {
    srandom(42);
    const long first = ::random();
    srandom(42);
    EXPECT_EQ(random(), first);
}

#endif

TEST(DosNames, RandomBelowABoundReachesEveryValueAndNoOther) {
    srand(1);
    for (const int n : {1, 2, 3, 7, 100}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int r = random(n);
            ASSERT_GE(r, 0);
            ASSERT_LT(r, n);
            seen.insert(r);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(n)) << "random(" << n << ")";
    }
    EXPECT_EQ(random(0), 0);
    EXPECT_EQ(random(-5), 0);
    // A bound beyond a small RAND_MAX still reaches its top half.
    bool high = false;
    for (int i = 0; i < 200 && !high; ++i) high = random(1000000) >= 500000;
    EXPECT_TRUE(high);
}

TEST(DosNames, SrandRepeatsRandomAndRandomizeDoesNot) {
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 8; ++i) v.push_back(random(1000000));
        return v;
    };
    srand(7);
    const auto seeded = draw();
    srand(7);
    EXPECT_EQ(draw(), seeded);
    randomize();
    const auto first = draw();
    randomize();
    EXPECT_NE(draw(), first);
}

}  // namespace
}  // namespace gravo::test
