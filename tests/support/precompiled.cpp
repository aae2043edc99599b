// The one source of the target whose precompiled GoogleTest header every test
// binary reuses (tests/CMakeLists.txt).
