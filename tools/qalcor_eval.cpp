// qalcor-eval: the calculator's live evaluation for scripts and quick checks.
#include <csignal>
#include <iostream>

#include "eval_session.h"

namespace {
// A text that cannot be written (a full disk) is a failure, as for the results.
int print(const std::string& text) {
    std::cout << text << std::flush;
    if (std::cout) return 0;
    std::cerr << "qalcor-eval: cannot write the results\n";
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
#ifdef SIGPIPE
    // A closed output is a failed write, reported as such, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    std::ios::sync_with_stdio(false);
    const qalcor::ParsedArguments parsed =
        qalcor::parseEvalArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "qalcor-eval: " << parsed.error << " (see --help)\n";
        return 2;
    }
    if (parsed.options.help) return print(qalcor::evalUsage());
    if (parsed.options.version) return print(qalcor::evalVersion());
    qalcor::EvalSession session;
    if (const std::string error = session.addVariables(parsed.options); !error.empty()) {
        std::cerr << "qalcor-eval: " << error << '\n';
        return 2;
    }
    return session.run(std::cin, std::cout, std::cerr);
}
