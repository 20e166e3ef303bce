#pragma once

#include <array>

namespace quarnell {

// Other programs open files for a moment: a virus scanner right after a file is written, the
// search indexer, a backup or sync client, a colleague's program on a shared drive, a program
// that has deleted the file and not yet let it go. What their hold refuses is tried again
// after each of these delays, about a second in all, before the refusal counts.
inline constexpr std::array<unsigned, 9> kHoldWaitsMilliseconds = {5,   10,  20,  40, 75,
                                                                   125, 175, 250, 300};

// Makes `attempt()` (true when done) again while `held()` says that the refusal it just met
// is such a hold, with `pause(milliseconds)` between. A pause returns false when an interrupt
// cut it short: the waiting ends there, and the refusal counts, so that the interrupt can end
// the run at once. True as soon as an attempt is done; false when the last refusal was no
// hold, or the holds outlasted the waits, or an interrupt cut a wait short.
template <typename Attempt, typename Held, typename Pause>
bool waiting_out_holds(Attempt attempt, Held held, Pause pause) {
  for (const unsigned wait : kHoldWaitsMilliseconds) {
    if (attempt()) return true;
    if (!held() || !pause(wait)) return false;
  }
  return attempt();
}

}  // namespace quarnell
