// Built for a processor newer than its port's oldest (cmake/debian-ports.txt), with the
// instructions each port's next processor adds in reach: floating point in SSE2 or vector
// registers, a byte reverse, a bit count, a hardware divide or modulo, an atomic add. It must
// die on the processor the port's tests run on, and run where any newer one is emulated.
#include <atomic>
#include <cstdint>

int main(int argc, char**) {
  const volatile auto n = static_cast<std::uint32_t>(argc);
  static std::atomic<std::uint32_t> sum{0};
  sum.fetch_add(n);
  volatile double half = n * 0.5;
  volatile std::uint32_t mix = __builtin_bswap32(n) +
                               static_cast<std::uint32_t>(__builtin_popcount(n)) + 1000 / n +
                               1000 % n;
  (void)half;
  (void)mix;
  return 0;
}
