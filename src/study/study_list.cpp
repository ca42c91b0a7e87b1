// The Study List's rows: adding, loading, editing, Auto Sort.

#include "study/study_list.h"

#include "jtext/ascii.h"
#include "jtext/dbcs.h"
#include "jtext/unicode_bridge.h"
#include "settings/ini_plus.h"
#include "study/study_column_sort.h"
#include "study/study_dates.h"

#include <unordered_set>

namespace lexi::study {

namespace {

// Markers that begin the parts of a kun cell after its readings; CondenseKanjiReading cuts the
// cell at the first of them.
constexpr std::string_view kNanori = " nanori: ";
constexpr std::string_view kRadicalName = " rad. name: ";
// A Dictionary row has 3 sub-items; a Kanji Info row 23.
constexpr std::size_t kKanjiRowMinSubItems = 10;
// Frequencies from 0 to this value become numbers in the edit; any other value keeps its text.
constexpr int kMaxFrequency = 9999;

// Missing sub-items read as empty, so short rows are never indexed past their end.
SjisView subItem(const ResultRow& row, std::size_t k) {
    return k < row.subItems.size() ? SjisView(row.subItems[k]) : SjisView();
}

} // namespace

SjisBytes CondenseKanjiReading(SjisView on, SjisView kun) {
    // A position of 0 is taken as not found, and cut - 1 is the length kept, so positions count
    // from 1: for kun "abc nanori: x" the marker is at 4 and "abc" is kept.
    const std::size_t nanori = jtext::DbcsPos(kNanori, kun);
    const std::size_t radical = jtext::DbcsPos(kRadicalName, kun);
    std::size_t cut = 0;
    // With both markers the earlier one wins; with one, that one; with neither, cut stays 0 and
    // the whole kun cell is kept.
    if (nanori != 0 && radical != 0) {
        cut = std::min(nanori, radical);
    } else {
        cut = nanori != 0 ? nanori : radical;
    }
    const SjisView kunPart = jtext::TrimBlanks(cut != 0 ? kun.substr(0, cut - 1) : kun);
    SjisBytes reading(on);
    // The separator is added only for a non-empty kun part, so a kanji with only on readings gives
    // just the on text.
    if (!kunPart.empty()) {
        reading += ", ";
        reading += kunPart;
    }
    return reading;
}

ResultRow MakeStudyRow(const ResultRow& source, SjisView dateAdded) {
    ResultRow row;
    row.caption = source.caption;
    // Either shape yields four sub-items ending with dateAdded; a Kanji Info row's on and kun
    // cells (0 and 1) become one reading, followed by its cells 2 and 3.
    if (source.subItems.size() < kKanjiRowMinSubItems) {
        row.subItems = {SjisBytes(subItem(source, 0)), SjisBytes(subItem(source, 1)),
                        SjisBytes(subItem(source, 2)), SjisBytes(dateAdded)};
    } else {
        row.subItems = {CondenseKanjiReading(subItem(source, 0), subItem(source, 1)),
                        SjisBytes(subItem(source, 2)), SjisBytes(subItem(source, 3)),
                        SjisBytes(dateAdded)};
    }
    return row;
}

StudyEdit PrepareStudyEdit(const ResultRow& row, const StudyLocale& locale) {
    StudyEdit edit;
    edit.word = row.caption;
    edit.reading = subItem(row, 0);
    edit.definition = subItem(row, 1);
    const SjisView frequency = subItem(row, 2);
    if (!frequency.empty()) {
        const auto value = settings::parseDecimalInt(jtext::TrimBlanks(frequency));
        // A blank-trimmed integer from 0 to kMaxFrequency fills frequency; anything else, such as
        // 10000 or -5, sets keepFrequencyText so applyEdit leaves that cell alone.
        if (value && *value >= 0 && *value <= kMaxFrequency) {
            edit.frequency = *value;
        } else {
            edit.keepFrequencyText = true;
        }
    }
    const SjisView date = subItem(row, 3);
    // The date defaults to now, so a row with no date gets the current time when edited; an
    // unparsable date sets keepDateText and keeps its text.
    edit.dateAdded = locale.now();
    if (!date.empty()) {
        if (const auto when = ParseDateAdded(date, locale)) {
            edit.dateAdded = *when;
        } else {
            edit.keepDateText = true;
        }
    }
    return edit;
}

AppendCount AppendStudyRows(ResultList& list, std::vector<ResultRow> rows) {
    AppendCount count;
    std::unordered_set<SjisBytes> words;
    for (const ResultRow& r : list.rows()) {
        words.insert(r.caption);
    }
    const search::ResultListUpdate bracket(list);
    for (ResultRow& r : rows) {
        // The set holds the list's Words and each one added, so a Word already in the list or
        // earlier in rows is skipped and counted; the first of any repeat wins.
        if (!words.insert(r.caption).second) {
            ++count.skipped;
            continue;
        }
        r.selected = false;
        list.addRow(std::move(r));
        ++count.added;
    }
    return count;
}

AppendCount AppendDistinctStudyRows(ResultList& list, std::vector<ResultRow> rows) {
    // Into an empty list every row goes in without the duplicate check, so rows from the same
    // source that repeat a Word are all kept.
    if (list.empty()) {
        AppendCount count;
        const search::ResultListUpdate bracket(list);
        for (ResultRow& r : rows) {
            r.selected = false;
            list.addRow(std::move(r));
            ++count.added;
        }
        return count;
    }
    return AppendStudyRows(list, std::move(rows));
}

std::string DescribeReplaced(std::size_t replaced) {
    // A count of 1 gives the singular "character"; any other count, including 0, the plural.
    return std::to_string(replaced) + (replaced == 1 ? " character" : " characters") +
           " Shift-JIS cannot hold became \xE3\x80\x93";
}

// For 3 added, 1 skipped and nothing replaced this gives "added 3, skipped 1"; the replaced part
// is added only above zero.
std::string DescribeImport(const AppendCount& count, std::size_t replaced) {
    std::string text = "added ";
    text += std::to_string(count.added) + ", skipped " + std::to_string(count.skipped);
    if (replaced > 0) {
        text += ", " + DescribeReplaced(replaced);
    }
    return text;
}

std::string DuplicateWordMessage(SjisView word) {
    std::string message = "The Study List already has a row for \"";
    message += jtext::SjisToUtf8(word);
    message += "\"; the row was not changed.";
    return message;
}

StudyList::StudyList(ResultList& rows, const StudyLocale& locale) : m_rows(rows), m_locale(locale) {
    // Each cell is read once per sort, not at every comparison.
    m_rows.setColumnSort([this](std::vector<SjisView> cells, bool ascending) {
        return SortStudyCells(std::move(cells), ascending, m_locale);
    });
}

StudyList::~StudyList() {
    // Clears the sort callback, which captures this, so the rows hold no callback to a destroyed
    // StudyList.
    m_rows.setColumnSort({});
}

void StudyList::setAutoSort(bool on) {
    m_autoSort = on;
    // Turning Auto Sort on resorts at once; turning it off leaves the current order as it is.
    if (on) {
        m_rows.resort();
    }
}

void StudyList::changed() {
    if (m_autoSort) {
        m_rows.resort();
    }
}

std::size_t StudyList::addBatch(const std::vector<const ResultRow*>& sources) {
    if (sources.empty()) {
        return 0;
    }
    // One Date Added for the whole batch, and one look at the rows there.
    const SjisBytes dateAdded = FormatDateAdded(m_locale.now(), m_locale);
    std::vector<ResultRow> rows;
    rows.reserve(sources.size());
    for (const ResultRow* source : sources) {
        rows.push_back(MakeStudyRow(*source, dateAdded));
    }
    const search::ResultListUpdate bracket(m_rows);
    const std::size_t added = AppendStudyRows(m_rows, std::move(rows)).added;
    // changed() runs only when a row was actually added, so a batch made only of duplicates never
    // resorts.
    if (added > 0) {
        changed();
    }
    return added;
}

bool StudyList::AddToStudyList(const ResultRow& source) {
    // A single row is told to a view as an insertion, not a whole new list.
    if (m_rows.FindRowByCaption(source.caption) >= 0) {
        return false;
    }
    m_rows.addRow(MakeStudyRow(source, FormatDateAdded(m_locale.now(), m_locale)));
    changed();
    return true;
}

std::size_t StudyList::MoveToStudyList(const ResultList& source) {
    bool anySelected = false;
    for (const ResultRow& r : source.rows()) {
        // With no source row selected every row is taken; with any selected, only the selected
        // ones.
        anySelected = anySelected || r.selected;
    }
    std::vector<const ResultRow*> sources;
    for (const ResultRow& r : source.rows()) {
        if (!anySelected || r.selected) {
            sources.push_back(&r);
        }
    }
    return addBatch(sources);
}

// Unlike MoveToStudyList, no selection means nothing is added, since addBatch returns 0 for an
// empty batch.
std::size_t StudyList::addSelectedRows(const ResultList& source) {
    std::vector<const ResultRow*> sources;
    for (const ResultRow& r : source.rows()) {
        if (r.selected) {
            sources.push_back(&r);
        }
    }
    return addBatch(sources);
}

AppendCount StudyList::appendRows(std::vector<ResultRow> rows) {
    const search::ResultListUpdate bracket(m_rows);
    const AppendCount count = AppendStudyRows(m_rows, std::move(rows));
    if (count.added > 0) {
        changed();
    }
    return count;
}

AppendCount StudyList::appendFileRows(std::vector<ResultRow> rows) {
    const search::ResultListUpdate bracket(m_rows);
    const AppendCount count = AppendDistinctStudyRows(m_rows, std::move(rows));
    if (count.added > 0) {
        changed();
    }
    return count;
}

Status StudyList::checkRename(std::size_t row, SjisView word) const {
    if (row >= m_rows.rowCount()) {
        return Error{"The Study List has no such row."};
    }
    // Every other row is checked, so renaming a row to its own Word passes; an out-of-range row is
    // refused before this.
    for (std::size_t i = 0; i < m_rows.rowCount(); ++i) {
        if (i != row && m_rows.row(i).caption == word) {
            return Error{DuplicateWordMessage(word)};
        }
    }
    return success();
}

Status StudyList::renameWord(std::size_t row, SjisBytes word) {
    if (Status s = checkRename(row, word); !s) {
        return s;
    }
    m_rows.setCaption(row, std::move(word));
    changed();
    return success();
}

Status StudyList::applyEdit(std::size_t row, const StudyEdit& edit) {
    if (Status s = checkRename(row, edit.word); !s) {
        return s;
    }
    {
        const search::ResultListUpdate bracket(m_rows);
        m_rows.setCaption(row, edit.word);
        m_rows.setSubItem(row, 0, edit.reading);
        m_rows.setSubItem(row, 1, edit.definition);
        // The keep flags leave cells that could not be parsed as they were, instead of writing the
        // edit's default number or current time.
        if (!edit.keepFrequencyText) {
            m_rows.setSubItem(row, 2, std::to_string(edit.frequency));
        }
        if (!edit.keepDateText) {
            m_rows.setSubItem(row, 3, FormatDateAndTime(edit.dateAdded, m_locale));
        }
        // changed() runs inside the bracket, so any Auto Sort resort happens before the bracket
        // ends.
        changed();
    }
    return success();
}

} // namespace lexi::study
