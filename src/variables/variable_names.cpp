/*
 * Compares variable names with ASCII letter case ignored, while double-byte characters are
 * compared exactly. That comparison is used to find a name in a list and to decide which naming
 * rule, if any, a new or renamed name breaks. nameProblemMessage maps the result to its warning
 * text.
 */
#include "variables/variable_names.h"

#include "variables/variable_store.h"

namespace qalcor {

namespace {
char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}
}  // namespace

bool namesEqualIgnoringCase(TextView a, TextView b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // A lead byte and its trail are compared exactly and skipped together, so a trail byte
        // that looks like an ASCII letter is never case-folded.
        if (isLeadByte(static_cast<unsigned char>(a[i]))) {
            if (a[i] != b[i]) return false;
            // The sizes are equal, so b[i + 1] exists whenever a[i + 1] does; the bound check
            // covers a name that ends in a lone lead byte.
            if (i + 1 < a.size() && a[i + 1] != b[i + 1]) return false;
            ++i;
        } else if (upperAscii(a[i]) != upperAscii(b[i])) {
            return false;
        }
    }
    return true;
}

int findName(std::span<const Text> names, TextView name) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (namesEqualIgnoringCase(names[i], name)) return static_cast<int>(i);
    }
    return -1;
}

NameProblem checkVariableName(TextView name, std::span<const Text> existingNames, int ownIndex) {
    if (compareText(name, "") == 0) return NameProblem::Empty;
    if (compareText(name, deletedMarker) == 0) return NameProblem::ReservedMarker;
    const int found = findName(existingNames, name);
    // Excluding ownIndex lets a rename keep its own name, or change only its case, without being
    // reported as a duplicate.
    if (found != -1 && found != ownIndex) return NameProblem::Duplicate;
    return NameProblem::None;
}

TextView nameProblemMessage(NameProblem problem) {
    switch (problem) {
        case NameProblem::Empty:
            return texts::kNameEmptyMessage;
        case NameProblem::ReservedMarker:
            return texts::kNameReservedMessage;
        case NameProblem::Duplicate:
            return texts::kNameDuplicateMessage;
        case NameProblem::None:
            break;
    }
    // None gives the empty message.
    return {};
}

}  // namespace qalcor
