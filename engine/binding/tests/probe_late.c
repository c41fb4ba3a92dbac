/* A library built with and without `late_symbol`. It holds nothing that keeps it loaded, so a build
   released by the engine can be replaced by the other. */
__attribute__((visibility("default"))) int probe_present(void) { return 1; }

#ifdef PROBE_LATE
__attribute__((visibility("default"))) int late_symbol(void) { return 1; }
#endif
