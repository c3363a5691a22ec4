#pragma once
// Conversions between doubles and the calculator's number texts.
#include <cstdint>
#include <optional>

#include "text/text_operations.h"

namespace qalcor {

// The one display form: 13 significant digits, three-digit exponent, at most 20 bytes.
Text numberToText(double value);
// The shortest text that reads back as the same double, for a value that stands in an
// entry (17 digits for a subnormal, whose shortest text can lie far from it); infinities
// and NaNs as numberToText shows them, which no entry reads.
Text exactNumberText(double value);
// The value that one of numberToText's texts for infinities and NaNs stands for, bit for
// bit as numberToText would show it again; nullopt for any other text.
std::optional<double> specialTextValue(TextView text);
// Reads the longest decimal prefix (full-width digits folded); 0 when there is none.
double textToNumber(TextView text);
// Reads a signed decimal integer prefix, wrapping modulo 2^32 like a 32-bit register.
std::int32_t textToInt(TextView text);
// Truncates toward zero; values beyond 32 bits saturate (NaN gives 0).
std::int32_t truncateToInt(double value);

// The parse of textToNumber without its full-width folding.
double parseDecimalPrefix(TextView text);
// The ASCII character that the GBK character lead, trail is typed for (its full-width
// form, the ideographic space, 。 for the point, × · ÷ for the operators, 【】 for the
// square brackets), or 0.
char foldedCharacter(unsigned char lead, unsigned char trail);
// Replaces every GBK character that foldedCharacter knows by its ASCII character.
Text foldFullWidth(TextView text);

}  // namespace qalcor
