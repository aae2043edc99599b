/* The checks of the test programs built as their authors would (C or C++): each
 * failed one names itself on standard error, and the program exits with
 * program_result(). Included after the header that gives the program fprintf
 * (<stdio.h>, or the companion's <graphics.h>), so that a program can show it
 * needs no other. */
#ifndef GRAVO_TEST_PROGRAM_CHECK_H
#define GRAVO_TEST_PROGRAM_CHECK_H

static int program_failures = 0;

static void check(int ok, const char *what) {
    if (!ok) {
        fprintf(stderr, "failed: %s\n", what);
        ++program_failures;
    }
}

static int program_result(void) { return program_failures == 0 ? 0 : 1; }

#endif
