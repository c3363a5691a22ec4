#pragma once
// What the variable dialog's boxes let through as the user types, and the value box's
// clean-up when it loses the focus.
#include <optional>

#include "text/text_operations.h"

namespace qalcor {

// The name box discards typed digits 0 to 9; everything else goes in.
bool nameBoxAcceptsTyped(char32_t character);
// The value box in numeric input mode: control characters, digits, '-' and '.'.
bool valueBoxAcceptsTyped(char32_t character);
// The value box's text after it lost the focus: the number it starts with (full-width
// forms folded), in the display form, and the empty text for zero.
// A text that shows an infinity or a NaN is kept as it is.
Text normalisedValueText(TextView text);
// The value that a value text stands for, stored exactly as it is shown: the number it
// starts with, or the infinity or NaN that its special form shows; nullopt when it holds
// neither.
std::optional<double> storedValueOf(TextView text);

}  // namespace qalcor
