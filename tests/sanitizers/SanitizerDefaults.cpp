// Linked into every program of the sanitizer build (VESKO_SANITIZE): what the sanitizers need to
// know about this project, built in, so that a test, a script or a person running any of its
// programs gets the same checks without setting anything.

// Leaks that LeakSanitizer finds at exit in other projects' libraries, named by library. Our
// own allocations never pass through these, so a leak of ours is still reported.
extern "C" const char* __lsan_default_suppressions() {
    return
        // Mesa's software driver keeps the feedback and selection stage of every context it
        // made (GL_FEEDBACK is how the GL tests read back what a draw call sent).
        "leak:swrast_dri.so\n"
        // SDL talks to the session bus (screen saver, input methods); libdbus keeps a buffer of
        // its shared connection for the life of the process.
        "leak:libdbus-1.so\n";
}

// Where undefined behaviour happened, not only that it did.
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }

// A library that the program, SDL or the GL loads at run time stays loaded until the process
// ends. LeakSanitizer looks for leaks at exit, after SDL has unloaded the GL and the GL its
// driver; a leak in a library already unloaded shows as "<unknown module>", with no name to
// tell whose it is or to suppress it by. Every library resolves dlclose to this one, since
// the program exports it.
extern "C" int dlclose(void*) { return 0; }
