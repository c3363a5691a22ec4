#pragma once
// The calculator's icon (icons/qalcor.svg, drawn at 16 to 256 pixels), from the program's
// embedded resources.
#include <QIcon>

namespace qalcor {

QIcon calculatorIcon();

}  // namespace qalcor
