// The reference for the terminal evaluator's speed: reads expressions one per line, parses
// and evaluates each with muparser and prints it with %.13g (or "Error").
#include <muParser.h>

#include <cstdio>
#include <iostream>
#include <string>

int main() {
    std::ios::sync_with_stdio(false);
    mu::Parser parser;
    double ans = 0;
    parser.DefineVar("ANS", &ans);
    std::string line;
    while (std::getline(std::cin, line)) {
        try {
            parser.SetExpr(line);
            ans = parser.Eval();
            std::printf("%.13g\n", ans);
        } catch (const mu::Parser::exception_type&) {
            std::printf("Error\n");
        }
    }
    return 0;
}
