// A small random number generator seeded by a string, so that the pieces the
// builder draws are the same on every platform and in every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lexvarn::builddb {

// splitmix64 over a state made from the seed's bytes.
class TSeededRandom {
 public:
  explicit TSeededRandom(const std::string& seed) {
    for (unsigned char c : seed) state_ = state_ * 131 + c;
  }
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A number in [0, n); 0 when n is 0.
  std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(Next() % n); }
  // A number in [0, 1).
  double Unit() { return double(Next() >> 11) / double(1ull << 53); }

 private:
  std::uint64_t state_ = 0x5157A9;
};

}  // namespace lexvarn::builddb
