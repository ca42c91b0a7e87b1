// lexidori-cli help and the lexidori-cli man page list the same commands: a
// command added to the tool and not to the page (or the other way) fails
// here.

#include "cli_test_support.h"

#include <set>
#include <sstream>

namespace {

using namespace lexi::cli::test;

// The command names `help` prints: the first word of each indented line
// after "commands:".
std::set<std::string> helpCommands(const std::string& help) {
    std::set<std::string> names;
    std::istringstream in(help);
    std::string line;
    bool listing = false;
    while (std::getline(in, line)) {
        if (line == "commands:") {
            listing = true;
        } else if (listing && line.starts_with("  ")) {
            std::istringstream words(line);
            std::string name;
            words >> name;
            names.insert(name);
        }
    }
    return names;
}

// The text of a man page macro line's arguments: quoted and bare arguments
// joined as the font macros join them, "\-" as "-".
std::string macroText(const std::string& line) {
    std::string text;
    bool inQuotes = false;
    std::size_t i = line.find(' ');
    for (i = i == std::string::npos ? line.size() : i + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == ' ' && !inQuotes) {
            continue; // between arguments
        } else if (c == '\\' && i + 1 < line.size() && line[i + 1] == '-') {
            text += '-';
            ++i;
        } else {
            text += c;
        }
    }
    return text;
}

// The command names of the page's COMMANDS section: the first word of each
// tag (the line after ".TP"), and of each part of a tag after a ", " outside
// brackets (one tag may name several commands).
std::set<std::string> manCommands(const std::string& page) {
    std::set<std::string> names;
    std::istringstream in(page);
    std::string line;
    bool section = false;
    bool tag = false;
    while (std::getline(in, line)) {
        if (line.starts_with(".SH")) {
            section = line == ".SH COMMANDS";
            continue;
        }
        if (!section || (!tag && line != ".TP")) {
            continue;
        }
        if (line == ".TP") {
            tag = true;
            continue;
        }
        tag = false;
        const std::string text = line.starts_with(".") ? macroText(line) : line;
        bool partStart = true;
        int depth = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (partStart) {
                names.insert(text.substr(i, text.find_first_of(" [,", i) - i));
                partStart = false;
            }
            depth += text[i] == '[' ? 1 : text[i] == ']' ? -1 : 0;
            if (depth == 0 && text.compare(i, 2, ", ") == 0) {
                partStart = true;
                ++i;
            }
        }
    }
    return names;
}

class CliHelp : public CliFolderTest {
  protected:
    CliHelp() : CliFolderTest("lexi-cli-help") {}
};

TEST_F(CliHelp, HelpAndTheManPageListTheSameCommands) {
    const CliResult help = run({"help"});
    ASSERT_EQ(help.exitCode, 0);
    const std::set<std::string> commands = helpCommands(help.out);
    ASSERT_GT(commands.size(), 5U) << help.out;
    const std::string page = readAll(LEXI_CLI_MAN_PAGE);
    ASSERT_FALSE(page.empty()) << LEXI_CLI_MAN_PAGE;
    EXPECT_EQ(manCommands(page), commands)
        << "lexidori-cli help and " << LEXI_CLI_MAN_PAGE << " list different commands";
}

} // namespace
