/* GRAVO companion for console-era programs: the C library's <stdlib.h> with the
 * names the DOS compilers' own had beside it.
 *
 *   itoa, ltoa, ultoa   value in base 2 to 36 (lower-case digits) into buffer,
 *                       which they return. In base 10 a negative value reads
 *                       with a minus sign; in any other base as the two's
 *                       complement of its 32 bits, as those compilers wrote it
 *                       (ltoa takes 64 bits only for a value that 32 cannot
 *                       hold). Another base gives an empty string. The buffer
 *                       must hold 33 characters (65 for such an ltoa).
 *   random(n)           a number from 0 to n - 1 (0 when n is below 1), drawn
 *                       from rand(), so srand makes it repeat; random() with no
 *                       argument stays the C library's own. In C random is a
 *                       macro, as it was on those compilers; in C++ an overload.
 *   randomize()         seeds rand() from the clock.
 *
 * On Windows the C library already has itoa and ltoa, with the same results, and
 * declares ultoa; they are its own there, and ultoa the companion's. */
#pragma GCC system_header /* for #include_next */
#include_next <stdlib.h>

#ifndef GRAVO_COMPAT_STDLIB_H
#define GRAVO_COMPAT_STDLIB_H

#include <gravo/declarations_begin.h>

#ifndef _WIN32 /* declared by Windows' own */
char *itoa(int value, char *buffer, int base);
char *ltoa(long value, char *buffer, int base);
char *ultoa(unsigned long value, char *buffer, int base);
#endif

int gravo_compat_random_below(int n);
void randomize(void);

#include <gravo/declarations_end.h>

#ifdef __cplusplus
inline int random(int n) { return gravo_compat_random_below(n); }
#else
/* random(n) calls gravo_compat_random_below(n); random() calls (random)(), the C
 * library's function, which the macro does not expand again. */
#define GRAVO__COMPAT_FIRST_(first, ...) first
#define GRAVO__COMPAT_FIRST(...) GRAVO__COMPAT_FIRST_(__VA_ARGS__, ~)
#define random(...) \
    (GRAVO__COMPAT_FIRST(__VA_OPT__(gravo_compat_random_below, ) (random)))(__VA_ARGS__)
#endif

#endif /* GRAVO_COMPAT_STDLIB_H */
