#pragma once
// The one WebKit context every browser control shares, so that all of them
// run in the same web process and network process.
#include <webkit2/webkit2.h>

namespace gb::platform {

// Settings the web processes take from the environment they inherit. Called
// once at the backend's start, before any other thread runs (setenv is not
// safe beside threads that read the environment).
void prepareWebProcessEnvironment();

// Made at the first call and kept for the life of the process (the web
// processes outlive a backend that tests make and drop).
WebKitWebContext* sharedWebContext();

}  // namespace gb::platform
