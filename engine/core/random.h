#pragma once

#include <cstdint>

namespace qm {

// The program's one random generator (a process-wide xoshiro256** state). Until it is seeded
// it runs from a fixed seed, so tests can also fix the sequence with SetRandomSeed.
void SetRandomSeed(std::uint64_t seed);
// Seeds the generator from the time of day (the start-up step).
void RandomizeFromTimeOfDay();

// A value in [0, 1).
double Random();
// An integer from 0 to n - 1; 0 when n <= 0.
std::int64_t RandomInt(std::int64_t n);
// A draw from the normal distribution with this mean and standard deviation.
double RandomGauss(double mean, double deviation);

}  // namespace qm
