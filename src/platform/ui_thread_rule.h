#pragma once
// Every window, surface, edit, timer and shell operation belongs to the user-
// interface thread. A call made on any other thread is a bug in the caller,
// and both backends stop the program at once instead of letting it work by
// chance under one backend and race under the other.
namespace gb::platform {

class Backend;

// Prints "platform: <operation> called off the UI thread" to stderr and aborts
// unless the calling thread is the backend's user-interface thread.
void requireUiThread(const Backend& backend, const char* operation);

}  // namespace gb::platform
