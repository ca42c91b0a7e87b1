/*
 * Turns one KANJIDIC line into a KanjiRow for the kanji list and decides whether that row goes to
 * a sink. BuildKanjiRow splits the line into blank-separated tokens. The first token is the
 * caption and the second is skipped. Later tokens are routed by their first character to coded
 * columns or to the on and kun readings. From the first token that starts with "{", the rest of
 * the line becomes the meanings cell. AddKanjiRow reads line n through the index, builds its row,
 * and hands it to the sink only when KanjiRowWanted agrees.
 */
#include "kanji_row.h"

#include "dict_lines.h"
#include "jtext/char_class.h"
#include "jtext/dbcs.h"

namespace lexi::dictdata {

namespace {

void appendJoined(SjisBytes& cell, SjisView value) {
    // The separator goes only between values, so the first value has no leading ", ".
    if (!cell.empty()) {
        cell += ", ";
    }
    cell += value;
}

// The meanings text: "}" becomes ",", "{" is removed (both by character),
// then trailing blanks and one final "," are dropped.
SjisBytes meaningsCell(SjisView text) {
    SjisBytes out;
    out.reserve(text.size());
    // Stepping by whole characters means only single-byte braces are changed. A trailing byte of a
    // double-byte character is copied unchanged even when it equals "{" or "}".
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = jtext::charLength(text, i);
        if (n == 1 && text[i] == '}') {
            out += ',';
        } else if (!(n == 1 && text[i] == '{')) {
            out.append(text.substr(i, n));
        }
        i += n;
    }
    // Example: "{water} {river}" becomes "water, river," after the loop, and dropping the final
    // comma gives "water, river".
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    if (!out.empty() && out.back() == ',') {
        out.pop_back();
    }
    return out;
}

} // namespace

std::optional<KanjiRow> BuildKanjiRow(SjisView line) {
    SjisView rest = line;
    const SjisView kanji = jtext::DbcsSplitToken(rest, " ");
    // An empty first token, as on a blank line, yields no row.
    if (kanji.empty()) {
        return std::nullopt;
    }
    KanjiRow row;
    row.caption = SjisBytes(kanji);
    // A line without a second token still gives a row holding only the caption.
    if (jtext::DbcsSplitToken(rest, " ").empty()) { // the JIS code
        return row;
    }
    SjisBytes& on = row.cell(kcOnReading);
    SjisBytes& kun = row.cell(kcKunReading);
    for (;;) {
        const SjisView token = jtext::DbcsSplitToken(rest, " ");
        if (token.empty()) {
            break;
        }
        const char first = token[0];
        // All the rest of the line from this token on goes into the meanings cell, and the loop
        // ends.
        if (first == '{') {
            // This token, a blank and everything not yet split.
            SjisBytes text(token);
            text += ' ';
            text += rest;
            row.cell(kcMeanings) = meaningsCell(text);
            break;
        }
        // A column of 0 means the leading letter has no column. Otherwise the token minus its
        // first character is joined into that column.
        if (const std::size_t column = kanjiCodeColumn(first); column != 0) {
            appendJoined(row.cell(column), token.substr(1));
        } else if (first == 'T') {
            // T1 and T2 insert a label into the kun cell, and readings that follow are joined
            // after it. Any other T token is appended whole.
            if (token.size() > 1 && token[1] == '1') {
                kun += " nanori: ";
            } else if (token.size() > 1 && token[1] == '2') {
                kun += " rad. name: ";
            } else {
                kun += token;
            }
        } else if (first >= 'A' && first <= 'Z') {
            // Another field this list does not show.
        } else if (token.size() >= 2 && jtext::IsKatakanaChar(jtext::charCode(token, 0))) {
            appendJoined(on, token);
        } else {
            appendJoined(kun, token);
        }
    }
    return row;
}

bool AddKanjiRow(const DataSource& src, const KanjidicIndex& index, std::size_t n,
                 KanjiRowSink& sink, bool duplicateCheck, bool autoClear) {
    SjisBytes scratch;
    const SjisView line = readKanjidicLineView(src, index, n, scratch);
    std::optional<KanjiRow> row = BuildKanjiRow(line);
    if (!row) {
        return false;
    }
    if (!KanjiRowWanted(row->caption, sink, duplicateCheck, autoClear)) {
        return false;
    }
    sink.addKanjiRow(std::move(*row));
    return true;
}

bool KanjiRowWanted(SjisView caption, const KanjiRowSink& sink, bool duplicateCheck,
                    bool autoClear) {
    // With duplicateCheck off or autoClear on, any row is wanted. Otherwise a row is wanted only
    // when the sink has no row with this caption.
    return !duplicateCheck || autoClear || sink.findRowByCaption(caption) < 0;
}

} // namespace lexi::dictdata
