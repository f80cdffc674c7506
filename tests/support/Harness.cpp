// The headless harness lives here; see Harness.h.
