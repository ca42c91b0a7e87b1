// Date and time patterns cut into tokens, and the time zone taken out of a
// pattern.

#include "study/date_pattern.h"

#include "jtext/ascii.h"

#include <algorithm>

namespace lexi::study {

namespace pattern {

namespace {

// The blanks of other kinds that locales put into patterns (no-break space,
// narrow no-break space, thin space) as one ASCII blank, so that a pattern
// never writes a character Shift-JIS cannot hold.
std::string plainBlanks(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const std::string_view rest = s.substr(i);
        // Each match writes one blank and moves i past the extra bytes of its sequence, and the
        // loop's own ++i takes the last byte. A two-byte sequence adds 1 here and a three-byte one
        // adds 2.
        if (rest.starts_with("\xC2\xA0")) {
            out += ' ';
            i += 1;
        } else if (rest.starts_with("\xE2\x80\xAF") || rest.starts_with("\xE2\x80\x89")) {
            out += ' ';
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

void addLiteral(std::vector<Token>& tokens, std::string_view text) {
    // Appending to a trailing literal keeps adjacent literal text as one token. Quoted text, a
    // lone y and stray characters that stand side by side therefore come out as a single Literal.
    if (!tokens.empty() && tokens.back().field == Field::Literal) {
        tokens.back().text += text;
    } else {
        tokens.push_back({Field::Literal, 1, true, std::string(text)});
    }
}

} // namespace

std::vector<Token> tokenize(std::string_view rawPattern) {
    const std::string pattern = plainBlanks(rawPattern);
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\'') {
            // Quoted text; '' is a quote, inside or outside quotes.
            ++i;
            // A doubled quote at the start writes one quote and opens no quoted text: "h''mm"
            // gives Hour12, the literal ', then Minute.
            if (i < pattern.size() && pattern[i] == '\'') {
                addLiteral(tokens, "'");
                ++i;
                continue;
            }
            std::string text;
            // An unterminated quote takes the rest of the pattern as literal text. Inside the
            // quotes, '' adds one quote and a lone quote ends the text.
            while (i < pattern.size()) {
                if (pattern[i] == '\'') {
                    if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                        text += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += pattern[i++];
            }
            addLiteral(tokens, text);
            continue;
        }
        // run counts how often the letter repeats from i. Each case consumes only the letters its
        // field uses, and the rest start the next token: "ddddd" gives WeekdayLong, then a Day of
        // width 1.
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) {
            ++run;
        }
        // take appends a field token with no text and moves i past `used` letters. The width
        // defaults to 1, which means no padding.
        auto take = [&](Field f, std::size_t used, int width = 1) {
            tokens.push_back({f, width, true, {}});
            i += used;
        };
        switch (c) {
        case 'd':
            if (run >= 4) {
                take(Field::WeekdayLong, 4);
            } else if (run == 3) {
                take(Field::WeekdayShort, 3);
            } else {
                // One or two d's give a day number padded to that many digits.
                take(Field::Day, run, static_cast<int>(run));
            }
            break;
        case 'M':
            if (run >= 4) {
                take(Field::MonthLong, 4);
            } else if (run == 3) {
                take(Field::MonthShort, 3);
            } else {
                take(Field::Month, run, static_cast<int>(run));
            }
            break;
        case 'y':
            // Four or more y's take four (Year4) and two or three take two (Year2): "yyy" gives
            // Year2, then a literal y. A lone y is literal text.
            if (run >= 4) {
                take(Field::Year4, 4, 4);
            } else if (run >= 2) {
                take(Field::Year2, 2, 2);
            } else {
                addLiteral(tokens, "y");
                ++i;
            }
            break;
        case 'h':
        case 'H':
        case 'm':
        case 's': {
            const Field f = c == 'h'   ? Field::Hour12
                            : c == 'H' ? Field::Hour24
                            : c == 'm' ? Field::Minute
                                       : Field::Second;
            // At most two letters go into one token: "hhh" gives Hour12 of width 2, then Hour12 of
            // width 1.
            const std::size_t used = run >= 2 ? 2 : 1;
            take(f, used, static_cast<int>(used));
            break;
        }
        case 'z':
            // Three or more z's give a 3-digit Msec and the rest go on. One or two give a 1-digit
            // Msec each, so "zz" makes two Msec tokens.
            if (run >= 3) {
                take(Field::Msec, 3, 3);
            } else {
                take(Field::Msec, 1, 1);
            }
            break;
        case 'A':
        case 'a': {
            // A or a followed by P or p is one two-letter marker ("AP", "ap", "aP"). Only the
            // first letter's case sets upper. A lone A or a is also a marker.
            const bool withP =
                i + 1 < pattern.size() && (pattern[i + 1] == 'P' || pattern[i + 1] == 'p');
            tokens.push_back({Field::AmPm, 1, c == 'A', {}});
            i += withP ? 2 : 1;
            break;
        }
        case 't':
            // The whole t run becomes one TimeZone token, whatever its length.
            take(Field::TimeZone, run);
            break;
        default:
            // Any other character is literal text, one byte at a time. The bytes of a multibyte
            // character merge into the same literal token.
            addLiteral(tokens, std::string_view(&pattern[i], 1));
            ++i;
            break;
        }
    }
    return tokens;
}

bool hasAmPm(const std::vector<Token>& tokens) {
    for (const Token& t : tokens) {
        if (t.field == Field::AmPm) {
            return true;
        }
    }
    return false;
}

} // namespace pattern

std::string WithoutTimeZone(std::string_view rawPattern) {
    const std::string pattern = pattern::plainBlanks(rawPattern);
    std::string out;
    std::size_t keep = 0; // out up to here ends with no blank of the pattern's own
    // Drops the blanks that follow a removed t run when nothing was written before it, so "t h:mm"
    // gives "h:mm".
    bool skipLeadingBlanks = false;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // Quoted text is copied with its quotes, so a t inside it is never removed. It counts as
        // content, so keep moves to its end.
        if (c == '\'') {
            // Copy the quoted text as it stands.
            std::size_t end = i + 1;
            while (end < pattern.size()) {
                if (pattern[end] == '\'') {
                    if (end + 1 < pattern.size() && pattern[end + 1] == '\'') {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            // end + 1 takes in the closing quote. An unterminated quote runs to the pattern's end,
            // and min holds end within the size.
            end = std::min(end + 1, pattern.size());
            out.append(pattern, i, end - i);
            keep = out.size();
            skipLeadingBlanks = false;
            i = end;
            continue;
        }
        if (c == 't') {
            while (i < pattern.size() && pattern[i] == 't') {
                ++i;
            }
            // Cutting back to keep removes the blanks written since the last content, which are
            // the ones before the t run: "h:mm:ss AP t" gives "h:mm:ss AP", and "h t mm" gives "h
            // mm".
            out.resize(keep);
            skipLeadingBlanks = out.empty();
            continue;
        }
        // Blanks are written but leave keep where it was, so a later t run can take them back.
        if (jtext::IsBlank(c, jtext::Blanks::SpaceOrTab)) {
            if (!skipLeadingBlanks) {
                out += c;
            }
            ++i;
            continue;
        }
        out += c;
        keep = out.size();
        skipLeadingBlanks = false;
        ++i;
    }
    return out;
}

} // namespace lexi::study
