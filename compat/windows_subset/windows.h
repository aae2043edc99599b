/* GRAVO companion for Windows-era programs built outside Windows: the few names of
 * <windows.h> that such programs take for their games and clocks, and nothing
 * else (a program that needs more gets the compiler's plain "not declared").
 * On Windows the system's own <windows.h> stands and this folder is not on the
 * include path.
 *
 * Reached only through the companion's include folders (pkg-config gravo-compat,
 * or the CMake target gravo::compat); nothing here enters the system include path.
 *
 * GetAsyncKeyState and GetKeyState read the key state that the program's GRAVO
 * windows keep (GRAVO__keystate in <graphics.h>): keys count while one of its
 * windows has the keyboard focus, mouse buttons follow the pointer in the windows.
 * Their result has the top bit (0x8000: a negative SHORT) set while the key is
 * down; GetAsyncKeyState's low bit tells that the key went down since the previous
 * GetAsyncKeyState of that key, GetKeyState's that it went down an odd number of
 * times (the toggle of Caps Lock and its kind).
 * Beep and PlaySound play through the system's sound output; without a sound
 * device they take their time silently, and say so once on standard error. */
#ifndef GRAVO_COMPAT_WINDOWS_H
#define GRAVO_COMPAT_WINDOWS_H

#include <gravo/declarations_begin.h>

typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef unsigned int DWORD; /* 32 bits, as on the system these programs come from */
typedef short SHORT;
typedef unsigned int UINT;
typedef int LONG;
typedef const char *LPCSTR;
/* A window of the library, as <graphics.h> declares it. */
#ifndef GRAVO_HWND_DECLARED
#define GRAVO_HWND_DECLARED
typedef struct HWND__ *HWND;
#endif

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#define WINAPI

/* ---- Virtual-key codes; letters and digits are their upper-case characters ---- */
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_NUMPAD0 0x60
#define VK_NUMPAD1 0x61
#define VK_NUMPAD2 0x62
#define VK_NUMPAD3 0x63
#define VK_NUMPAD4 0x64
#define VK_NUMPAD5 0x65
#define VK_NUMPAD6 0x66
#define VK_NUMPAD7 0x67
#define VK_NUMPAD8 0x68
#define VK_NUMPAD9 0x69
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5

SHORT WINAPI GetAsyncKeyState(int vKey);
SHORT WINAPI GetKeyState(int nVirtKey);

/* ---- Time ---- */
/* Program time, as delay keeps it (under gravo-run a clock that jumps instead of
 * sleeping): Sleep waits this many milliseconds; GetTickCount gives the
 * milliseconds since the program first asked for the time, wrapping around after
 * 49.7 days. */
void WINAPI Sleep(DWORD dwMilliseconds);
DWORD WINAPI GetTickCount(void);

/* ---- Windows ---- */
/* The program's window that has the keyboard focus, or NULL; both give the same. */
HWND WINAPI GetActiveWindow(void);
HWND WINAPI GetForegroundWindow(void);

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
/* The screen's width or height in pixels; 0 for any other index. */
int WINAPI GetSystemMetrics(int nIndex);

/* ---- Message boxes ----
 * "caption: text" on standard error, and the library's dialog where a display is;
 * the result is the button pressed. A box that nobody can answer (no display)
 * gives IDOK, IDCANCEL or IDNO: its way of declining. The window is not used. */
#define MB_OK 0x00
#define MB_OKCANCEL 0x01
#define MB_YESNO 0x04
#define MB_ICONHAND 0x10
#define MB_ICONSTOP 0x10
#define MB_ICONERROR 0x10
#define MB_ICONQUESTION 0x20
#define MB_ICONEXCLAMATION 0x30
#define MB_ICONWARNING 0x30
#define MB_ICONASTERISK 0x40
#define MB_ICONINFORMATION 0x40
#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7
int WINAPI MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);
int WINAPI MessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);

/* ---- Sound ---- */
/* A tone of dwFreq hertz (37 to 32767) for dwDuration milliseconds; returns when
 * it has played. FALSE for a frequency outside that range. */
BOOL WINAPI Beep(DWORD dwFreq, DWORD dwDuration);

/* PlaySound plays a WAV file (PCM of 8 to 32 bits, or floating point; one or two
 * channels): pszSound names the file (SND_FILENAME or not), NULL stops what
 * plays. SND_SYNC returns once it has played, SND_ASYNC at once; SND_LOOP plays it
 * again and again until the next PlaySound (and implies SND_ASYNC); SND_NOSTOP
 * leaves a sound that is playing alone and returns FALSE. A new sound stops the
 * one before. FALSE, with one line on standard error the first time for that
 * name, when the file cannot be read. hmod is not used. */
#define SND_SYNC 0x0000
#define SND_ASYNC 0x0001
#define SND_LOOP 0x0008
#define SND_NOSTOP 0x0010
#define SND_FILENAME 0x00020000
BOOL WINAPI PlaySoundA(LPCSTR pszSound, void *hmod, DWORD fdwSound);
BOOL WINAPI PlaySound(LPCSTR pszSound, void *hmod, DWORD fdwSound);

#include <gravo/declarations_end.h>

#endif /* GRAVO_COMPAT_WINDOWS_H */
