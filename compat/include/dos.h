/* GRAVO companion for console-era programs: the timing and sound calls of <dos.h>.
 *
 * Reached only through its own include folder (pkg-config gravo-compat, or the
 * CMake target gravo::compat); nothing here enters the system include path.
 *
 * delay is the library's own (it needs no window). There is no PC speaker to
 * drive, so sound and nosound do nothing and make no noise. */
#ifndef GRAVO_COMPAT_DOS_H
#define GRAVO_COMPAT_DOS_H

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

#endif /* GRAVO_COMPAT_DOS_H */
