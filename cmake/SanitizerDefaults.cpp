// Sanitizer settings of the test executables and the game in sanitizer builds (added by
// cmake/Modules.cmake and app/CMakeLists.txt only then). The sanitizer runtimes call these
// before main().
extern "C" {

// Executables that open GL contexts do not check leaks: the GL driver is unloaded before the
// check runs, so its own allocations show up without a module name no suppression can match.
const char* __asan_default_options() {
#ifdef CROWDLOCK_TESTS_USE_GL
  return "detect_leaks=0";
#else
  return "";
#endif
}

// Leaks inside system libraries, not ours: SDL keeps per-thread error text, the X, audio
// and GL stacks keep caches for the life of the process.
const char* __lsan_default_suppressions() {
  return "leak:libSDL2\n"
         "leak:libX11\n"
         "leak:libxcb\n"
         "leak:libGLX\n"
         "leak:libEGL\n"
         "leak:libglapi\n"
         "leak:libgallium\n"
         "leak:swrast_dri\n"
         "leak:libLLVM\n"
         "leak:libdbus\n"
         "leak:libasound\n"
         "leak:libpulse\n";
}

}  // extern "C"
