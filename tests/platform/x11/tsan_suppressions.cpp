// ThreadSanitizer's view of libX11 in these tests. When a server goes away, Xlib's
// handling of the broken connection unlocks the display's lock once more than it
// locked it (a ten-line C program shows it, without any of our code). The lost-server
// tests take that path on purpose, and a paint may meet a server that a test has
// just stopped, so that one report of libX11's is not ours to fix.
#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_suppressions() {
    return "mutex:libX11.so\n";
}
#endif
