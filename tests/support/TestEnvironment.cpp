// The environment every GoogleTest suite runs in, set before any test: today's date of the fixtures,
// UTC, and a settings folder in the build tree, so that a command run without --ini never writes the
// user's own settings. What the caller's environment sets already stays.
#include <cstdlib>
#include <ctime>

namespace {

const bool kTestEnvironment = [] {
    ::setenv("OMBRY_TODAY", "250106", 0);
    ::setenv("TZ", "UTC", 0);
    ::setenv("XDG_CONFIG_HOME", OMBRY_TEST_CONFIG_HOME, 0);
    ::tzset();
    return true;
}();

} // namespace
