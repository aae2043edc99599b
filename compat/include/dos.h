/* GRAVO companion for console-era programs: the timing and sound calls of <dos.h>.
 *
 * Reached only through its own include folder (pkg-config gravo-compat, or the
 * CMake target gravo::compat); nothing here enters the system include path.
 *
 * delay is the library's own (it needs no window). There is no PC speaker to
 * drive, so sound and nosound do nothing and make no noise. */
#ifndef GRAVO_COMPAT_DOS_H
#define GRAVO_COMPAT_DOS_H

/* A shared library exports what these headers declare and nothing else. */
#if defined(__GNUC__) && !defined(_WIN32)
#pragma GCC visibility push(default)
#endif
#ifdef __cplusplus
extern "C" {
#endif

/* Sleeps msec milliseconds; the same declaration as in <graphics.h>. */
void delay(int msec);
void sound(unsigned frequency);
void nosound(void);

#ifdef __cplusplus
}
#endif
#if defined(__GNUC__) && !defined(_WIN32)
#pragma GCC visibility pop
#endif

#endif /* GRAVO_COMPAT_DOS_H */
