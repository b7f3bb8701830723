#pragma once

// The folder of the checkout the tests were built from, for a test program run
// by hand (the test runner passes it as DRAPESMITH_SOURCE_DIR).
const char* CheckoutDir();
