/* Closes what <gravo/declarations_begin.h> opened; no include guard, on purpose. */
#ifdef __cplusplus
}
#endif
#if defined(__GNUC__) && !defined(_WIN32)
#pragma GCC visibility pop
#endif
