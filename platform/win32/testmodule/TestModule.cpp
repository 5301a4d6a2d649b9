// A library for the module and file-version tests: one exported function and a known version.
extern "C" __attribute__((visibility("default"))) int LxTestModuleAnswer() { return 42; }
