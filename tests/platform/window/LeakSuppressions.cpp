// SDL's X11 video connects to D-Bus, and libdbus keeps that connection's buffers in its globals for the life of
// the process by design; only its own shut-down call, which SDL never makes, would free them. The leak checker
// would report them after the window tests.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
