#pragma once
// The fixed order of the main window's start-up, close and shutdown steps.
// The window runs each step through StartupHost; steps that later features
// fill stay in their place as named steps that do nothing yet.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lexi::app {

enum class StartupStep {
    SetStarting = 1,
    OpenSettings,
    RouteHints,
    ReadInputOptions,
    ReadInputFont,
    CreateMatchFont,
    ReadKanjiOptions,
    ReadDictOptions,
    ReadStudyOptions,
    OpenStudyList, // study list: a ".bfg" argument or Auto Open
    LoadInputFile, // a first argument naming an input file
    ReadStudyFontsAndStatusBar,
    ReadMiscOptions,
    RunDisplaySystem, // display system started at start-up
    RestoreGeometry,
    BuildRadicalButtons, // radical selection table and buttons
    RestoreView,
    LocateRadicalData, // radical data file
    ShowRadicalPanel,  // radical panel shown or hidden
    OpenKanjidic,
    OpenEdict,
    SortEdictIndex,
    JoinClipboardChain, // clipboard viewer
    ClearStarting,
};

inline constexpr std::array<StartupStep, 24> kStartupSteps{
    StartupStep::SetStarting,        StartupStep::OpenSettings,
    StartupStep::RouteHints,         StartupStep::ReadInputOptions,
    StartupStep::ReadInputFont,      StartupStep::CreateMatchFont,
    StartupStep::ReadKanjiOptions,   StartupStep::ReadDictOptions,
    StartupStep::ReadStudyOptions,   StartupStep::OpenStudyList,
    StartupStep::LoadInputFile,      StartupStep::ReadStudyFontsAndStatusBar,
    StartupStep::ReadMiscOptions,    StartupStep::RunDisplaySystem,
    StartupStep::RestoreGeometry,    StartupStep::BuildRadicalButtons,
    StartupStep::RestoreView,        StartupStep::LocateRadicalData,
    StartupStep::ShowRadicalPanel,   StartupStep::OpenKanjidic,
    StartupStep::OpenEdict,          StartupStep::SortEdictIndex,
    StartupStep::JoinClipboardChain, StartupStep::ClearStarting,
};

// A short name of a step, for test output.
[[nodiscard]] std::string_view startupStepName(StartupStep step) noexcept;

// Runs the steps of start-up. runStep returns false when start-up must end
// (a data file could not be located); the result is false then.
class StartupHost {
  public:
    virtual ~StartupHost() = default;
    virtual bool runStep(StartupStep step) = 0;
};
[[nodiscard]] bool RunStartupSequence(StartupHost& host);

// The first command-line argument's role: a study list when its file name
// (the part after the last slash) contains ".bfg" in any letter case, else an
// input file (when it names a file).
[[nodiscard]] bool IsStudyListArgument(std::string_view arg) noexcept;

// Why the file named on the command line cannot be opened, for the message
// that says so ("there is no such file", "it is a folder", "it is a named
// pipe", "it is a device", ...); nothing for a regular file (a symbolic
// link is followed). Only the file's status is looked at: a pipe or a device
// is never opened.
[[nodiscard]] std::optional<std::string> ArgumentFileProblem(const std::filesystem::path& path);

} // namespace lexi::app
