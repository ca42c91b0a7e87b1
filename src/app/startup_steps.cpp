/*
 * Names the start-up steps, runs them in their fixed order through a StartupHost, and judges the
 * first command-line argument: whether it names a study list and, when a file is to be opened, why
 * it cannot be.
 */
#include "app/startup_steps.h"

#include "jtext/ascii.h"

#include <algorithm>
#include <string>

namespace lexi::app {

std::string_view startupStepName(StartupStep step) noexcept {
    static constexpr std::array<std::string_view, 24> kNames{
        "SetStarting",      "OpenSettings",      "RouteHints",         "ReadInputOptions",
        "ReadInputFont",    "CreateMatchFont",   "ReadKanjiOptions",   "ReadDictOptions",
        "ReadStudyOptions", "OpenStudyList",     "LoadInputFile",      "ReadStudyFontsAndStatusBar",
        "ReadMiscOptions",  "RunDisplaySystem",  "RestoreGeometry",    "BuildRadicalButtons",
        "RestoreView",      "LocateRadicalData", "ShowRadicalPanel",   "OpenKanjidic",
        "OpenEdict",        "SortEdictIndex",    "JoinClipboardChain", "ClearStarting",
    };
    // Steps count from 1, so SetStarting (1) is index 0 and ClearStarting (24) index 23; a value
    // of 0 wraps to a huge index, and it and any value past 24 give "?".
    const auto i = static_cast<std::size_t>(step) - 1;
    return i < kNames.size() ? kNames[i] : std::string_view("?");
}

bool RunStartupSequence(StartupHost& host) {
    // all_of stops at the first step that returns false, so no later step runs and the result is
    // false.
    return std::all_of(kStartupSteps.begin(), kStartupSteps.end(),
                       [&host](StartupStep s) { return host.runStep(s); });
}

std::optional<std::string> ArgumentFileProblem(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // status follows a symbolic link and reports a failure in ec instead of throwing.
    const fs::file_status st = fs::status(path, ec);
    switch (st.type()) {
    case fs::file_type::regular:
        return std::nullopt;
    case fs::file_type::not_found:
        return "there is no such file";
    case fs::file_type::directory:
        return "it is a folder";
    case fs::file_type::fifo:
        return "it is a named pipe";
    case fs::file_type::character:
    case fs::file_type::block:
        return "it is a device";
    case fs::file_type::socket:
        return "it is a socket";
    default:
        break;
    }
    // Reached only for a type the switch does not name: when status failed, its message is the
    // reason; otherwise the file exists but is of some other kind.
    if (ec) {
        return ec.message();
    }
    return "it is not a regular file";
}

bool IsStudyListArgument(std::string_view arg) noexcept {
    // Only the file's own name counts: the program is given full paths, and
    // a folder such as "notes.bfg.d" says nothing about the file inside it.
    if (const std::size_t slash = arg.find_last_of("/\\"); slash != std::string_view::npos) {
        arg.remove_prefix(slash + 1);
    }
    // E.g. "C:\lists\Words.BFG" leaves "Words.BFG", lowered to "words.bfg", which counts; ".bfg"
    // anywhere in the name counts, not only at its end.
    return jtext::LowerAscii(arg).find(".bfg") != std::string::npos;
}

} // namespace lexi::app
