#pragma once

#include <random>

namespace talmeth {

// The run's only source of random numbers: MT19937 with its standard
// one-value seeding.
using Rng = std::mt19937;

// One integer drawn uniformly from a to b inclusive, by the 64-bit product
// with rejection. Written out here rather than taken from the standard
// library, whose distributions differ between implementations, so that one
// seed gives the same run everywhere. An empty range (b < a) answers a
// without drawing.
int Uniform(Rng& rng, int a, int b);

}  // namespace talmeth
