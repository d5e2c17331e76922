#pragma once

namespace platform {

// Seconds of CPU time the calling thread has used (for benchmarks).
double ThreadCpuSeconds();

}  // namespace platform
