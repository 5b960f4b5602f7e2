#pragma once

// The dice the program knows and the roll batch that throws them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string_view>

#include "roller_state.h"

// One kind of die.
struct DieSpec {
  std::string_view word;  // its name at the prompt, matched byte for byte
  int sides;              // faces are numbered 1 to sides
};

// The dice in the order the prompt names them.
inline constexpr std::array<DieSpec, 7> die_table{{
    {"d4", 4},
    {"d6", 6},
    {"d8", 8},
    {"d10", 10},
    {"d12", 12},
    {"d20", 20},
    {"d100", 100},
}};

// The face that one generator draw shows: the remainder on the raw draw, plus one. Called with
// the sides known at compile time, the division becomes a multiplication.
// (The sum is taken in std::size_t, where it can fold into a table's address.)
constexpr std::size_t draw_face(std::uint32_t sides, std::uint32_t draw) {
  return std::size_t{draw % sides} + 1;
}

// A batch's faces go out in chunks of up to this many bytes, so a big batch costs few writes: a
// pipe's whole buffer. Timed on a 2-core machine (median of 7), 200,000,000 d100 into `cat` took
// 0.43 s with 16 or 64 KiB chunks but 0.78 s with 256 KiB and 0.83 s with 1 MiB; to /dev/null all
// sizes took the same.
inline constexpr std::size_t batch_chunk_bytes = std::size_t{64} * 1024;

// Echoes the chosen die, one of die_table's, asks for a count and writes that many faces on one
// line. Returns early once `out` has failed.
void roll_batch(RollerState& state, const DieSpec& die, std::istream& in, std::ostream& out);
