/* Opens the declarations of a GRAVO public header: C linkage, and the visibility
 * that a shared library exports (it exports what these declarations name and
 * nothing else). Included at the start of each header's declarations, closed by
 * <gravo/declarations_end.h>; no include guard, on purpose. */
#if defined(__GNUC__) && !defined(_WIN32)
#pragma GCC visibility push(default)
#endif
#ifdef __cplusplus
extern "C" {
#endif
