// LeakSanitizer's view of fontconfig in these tests: the first text cairo draws
// makes fontconfig lose 651 bytes of patterns (a ten-line cairo program that shows
// one line of text leaks the same, without any of our code), so that one report of
// libfontconfig's is not ours to fix.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif
