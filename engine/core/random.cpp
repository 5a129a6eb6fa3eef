/*
 * Holds one process-wide generator whose 256-bit state is filled from a 64-bit seed. All draws go
 * through NextBits, which advances that state, so any call shifts the sequence that later callers
 * see. RandomGauss consumes a varying number of draws.
 */
#include "engine/core/random.h"

#include <chrono>
#include <cmath>

namespace qm {
namespace {

struct GeneratorState {
  std::uint64_t s[4];
};

// Advances x through the reference, so successive calls in SeededState give different words.
std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

GeneratorState SeededState(std::uint64_t seed) {
  GeneratorState state;
  for (auto& word : state.s) word = SplitMix64(seed);
  return state;
}

GeneratorState& State() {
  static GeneratorState state = SeededState(0);
  return state;
}

// k must lie between 1 and 63, since a shift by 64 is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t NextBits() {
  std::uint64_t* s = State().s;
  const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
  const std::uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

}  // namespace

void SetRandomSeed(std::uint64_t seed) { State() = SeededState(seed); }

void RandomizeFromTimeOfDay() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  SetRandomSeed(static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

// The top 53 bits fit a double exactly; the largest result is 1 - 2^-53, never 1.
double Random() { return static_cast<double>(NextBits() >> 11) * 0x1.0p-53; }

std::int64_t RandomInt(std::int64_t n) {
  if (n <= 0) return 0;
  // Multiply-shift maps the 64 random bits onto [0, n) without the bias of a remainder.
  const unsigned __int128 product =
      static_cast<unsigned __int128>(NextBits()) * static_cast<std::uint64_t>(n);
  // The high half is floor(bits * n / 2^64): bits of 2^63 with n = 6 give 3.
  return static_cast<std::int64_t>(product >> 64);
}

double RandomGauss(double mean, double deviation) {
  // Marsaglia's polar method; one of the pair is used.
  double u, v, s;
  do {
    u = 2.0 * Random() - 1.0;
    v = 2.0 * Random() - 1.0;
    s = u * u + v * v;
  } while (s >= 1.0 || s == 0.0);
  // Here s is strictly between 0 and 1, so the logarithm is negative and the root is real.
  return mean + deviation * u * std::sqrt(-2.0 * std::log(s) / s);
}

}  // namespace qm
