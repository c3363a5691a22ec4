// qalcor-eval: the calculator's live evaluation for scripts and quick checks.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
// after windows.h, which it needs
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#endif

#include "eval_session.h"

namespace {

// The arguments in UTF-8. Windows hands argv over in the ANSI code page, where a name such
// as 半径 may already be "??", so they are taken from the UTF-16 command line instead.
std::vector<std::string> utf8Arguments(int argc, char** argv) {
#ifdef _WIN32
    (void)argc, (void)argv;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> out;
    for (int i = 1; wide != nullptr && i < count; ++i) {
        const int n = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string arg(static_cast<std::size_t>(n > 0 ? n : 1), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), n, nullptr, nullptr);
        arg.resize(arg.size() - 1);  // the terminating zero
        out.push_back(std::move(arg));
    }
    LocalFree(wide);
    return out;
#else
    return {argv + 1, argv + argc};
#endif
}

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
#ifdef _WIN32
    // Lines end in "\n" on both platforms, and a "\r" typed before it is the session's to
    // drop, not the runtime's.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::ios::sync_with_stdio(false);
    const qalcor::ParsedArguments parsed = qalcor::parseEvalArguments(utf8Arguments(argc, argv));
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
