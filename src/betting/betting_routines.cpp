/*
 * Holds the single shared BettingRoutines, created on the first Betting() call.
 */
#include "betting/betting_routines.h"

namespace q {

BettingRoutines& Betting() {
  static BettingRoutines routines;
  return routines;
}

}  // namespace q
