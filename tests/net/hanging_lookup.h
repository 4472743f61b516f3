#pragma once
// A name whose look-up hangs, for the tests of requests given up while
// libcurl's resolver thread is still inside getaddrinfo. The test binary
// defines getaddrinfo itself (hanging_lookup.cpp), ahead of the C library's:
// a look-up of kHangingHost blocks until the look-ups are released; every
// other name goes to the real getaddrinfo.
namespace gb::test {

inline constexpr const char* kHangingHost = "lookup-hangs.test";

// Look-ups of kHangingHost now blocked inside getaddrinfo.
int hangingLookups();

// Lets every waiting and later look-up of kHangingHost fail at once (as
// EAI_AGAIN), or, with false, makes later ones hang again.
void releaseHangingLookups(bool released = true);

}  // namespace gb::test
