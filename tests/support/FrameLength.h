#pragma once

namespace testsupport {

// One frame of the tests' manual clock. 1/64 s is held exactly by a float and a double, so a run
// of frames lands on whole seconds and a timer's end falls in the same frame on every machine.
inline constexpr double kFrame = 1.0 / 64.0;

}  // namespace testsupport
