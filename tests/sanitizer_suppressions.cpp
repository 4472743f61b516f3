// Built into every test binary (an interface source of gb_test_support): what
// the sanitizer builds must not report because it happens inside third-party
// libraries that are not instrumented. Harmless in the other builds, where no
// runtime asks for these.
//
// LeakSanitizer: fontconfig keeps a few blocks of its font matching
// unreachable once the first font is resolved.
// ThreadSanitizer: these libraries guard their shared state with futex-based
// locks that the sanitizer cannot see (fontconfig is loaded on pango's own
// start-up thread; glib's slice allocator; harfbuzz's lazily built tables; the
// test servers' thread pool in the HTTP server library, whose queue hand-off is
// compiled without instrumentation), so the memory functions they call are not
// checked. Our own code still is.

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" const char* __tsan_default_suppressions() {
  return "called_from_lib:libfontconfig.so.1\n"
         "called_from_lib:libglib-2.0.so.0\n"
         "called_from_lib:libharfbuzz.so.0\n"
         "called_from_lib:libpangoft2-1.0.so.0\n"
         "called_from_lib:libcpp-httplib.so.0.11\n";
}
