#pragma once

// sin, cos and tan computed here rather than by the C library: the libraries of the two
// platforms reduce large arguments differently (one loses digits beyond about 1e+9 and the
// sign of cos(1e+22)), and the same entry must show the same digits everywhere. The
// argument is reduced exactly against 1,280 bits of 2/pi, so every finite argument gives
// a result within about one unit in the last place, in time that does not depend on its
// size.
namespace qalcor::engine {

// From about this magnitude on the argument takes the long reduction, some 30 ns more a
// call than the short one; the integration's budget charges for it.
inline constexpr double kLongReductionFrom = 0x1p19 * 1.5707963267948966;

double sine(double x);
double cosine(double x);
double tangent(double x);

}  // namespace qalcor::engine
