#pragma once
// The calls in a compiled postfix sequence whose arguments depend on x, and where those
// arguments begin: what the integration looks at more closely where a function jumps or
// turns sharply (floor, mod, abs).
#include <cstddef>
#include <span>

#include "engine/expression_parse.h"
#include "engine/function_table.h"
#include "engine/small_vector.h"

namespace qalcor::engine {

// Calls visit(function, first, at) for each call of a function whose arguments depend on x,
// in the order of the sequence: `function` its row, tokens [first, at) its arguments, `at`
// the call's own token. Stops at the first visit that returns true, and returns whether one
// did.
template <typename Visit>
bool visitCallsOfX(std::span<const Token> tokens, Visit visit) {
    struct Value {
        std::size_t first;  // the first token that contributes to it
        bool varies;        // whether it depends on x
    };
    SmallVector<Value, 32> stack;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.kind == Token::Number || t.kind == Token::Variable) {
            stack.push_back({i, t.kind == Token::Variable});
        } else if (t.kind == Token::Function) {
            const FunctionInfo& function = functionByCode(t.func);
            Value merged{i, false};
            for (int k = 0; k < function.arity && !stack.empty(); ++k) {
                merged.first = stack.back().first;  // the first argument's comes last
                merged.varies = merged.varies || stack.back().varies;
                stack.pop_back();
            }
            if (merged.varies && visit(function, merged.first, i)) return true;
            stack.push_back(merged);
        } else if (t.op == '#') {
            break;
        } else if (t.op != '~') {
            if (stack.size() < 2) return false;  // no accepted sequence gets here
            const bool right = stack.back().varies;
            stack.pop_back();
            stack.back().varies = stack.back().varies || right;
        }
    }
    return false;
}

}  // namespace qalcor::engine
