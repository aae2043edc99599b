/* The companion's side of the consumer test: links every function the companion
 * declares (its table from public_functions.py) beside the library's. */
#include <conio.h>
#include <stdio.h>

extern void (*const companion_functions[])(void);
extern const int companion_functions_count;

int consumer_compat_linked(void) {
    int i;
    for (i = 0; i < companion_functions_count; ++i)
        if (!companion_functions[i]) return 0;
    printf("consumer: %d companion functions linked\n", companion_functions_count);
    return 1;
}
