// lexidori-cli: the command-line face of the same core the window uses.

#include "cli_support.h"

#include <exception>
#include <iostream>
#include <new>

int main(int argc, char** argv) {
    using namespace lexi::cli;
    auto& registry = commandRegistry();
    StandardOutputBuffer outBuffer;
    // Commands write through out into StandardOutputBuffer, which records a failed write;
    // diagnostics go straight to std::cerr.
    std::ostream out(&outBuffer);
    auto usage = [&](std::ostream& os) {
        os << "usage: lexidori-cli COMMAND [options] [arguments]\n\ncommands:\n";
        for (const auto& [name, entry] : registry)
            os << "  " << entry.synopsis << '\n';
    };
    // Without a command name, the usage text goes to standard error.
    if (argc < 2) {
        usage(std::cerr);
        return kExitUsage;
    }
    std::string name = argv[1];
    // Help goes to standard output and still ends through finishOutput, so a failed write gives a
    // nonzero exit.
    if (name == "--help" || name == "-h" || name == "help") {
        usage(out);
        return finishOutput(Io{out, std::cerr}, {});
    }
    auto it = registry.find(name);
    if (it == registry.end()) {
        std::cerr << "lexidori-cli: unknown command '" << name << "'\n";
        usage(std::cerr);
        return kExitUsage;
    }
    // Everything after the command name, possibly nothing, is handed to the command.
    std::vector<std::string> rest(argv + 2, argv + argc);
    int rc = kExitOk;
    // A UsageError becomes kExitUsage; running out of memory or any other std::exception becomes
    // kExitData, each reported with the command's name.
    try {
        rc = it->second.fn(rest, Io{out, std::cerr});
    } catch (const UsageError& e) {
        std::cerr << "lexidori-cli " << name << ": " << e.message << '\n';
        rc = kExitUsage;
    } catch (const std::bad_alloc&) {
        std::cerr << "lexidori-cli " << name << ": not enough memory\n";
        rc = kExitData;
    } catch (const std::exception& e) {
        std::cerr << "lexidori-cli " << name << ": " << e.what() << '\n';
        rc = kExitData;
    }
    // Output that did not reach its file is a failure (said once: a command
    // that failed has said why).
    if (rc == kExitOk)
        rc = finishOutput(Io{out, std::cerr}, {});
    else
        out.flush();
    return rc;
}
