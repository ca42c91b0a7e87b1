#pragma once
// The Study List's rows: adding from the result lists under the duplicate
// rule (no two rows with the same Word), the condensing of a Kanji Info row,
// loading and importing rows, editing a row, and Auto Sort.

#include "jtext/result.h"
#include "search/result_list.h"
#include "study/calendar.h"
#include "study/study_locale.h"

#include <cstddef>
#include <string>
#include <vector>

namespace lexi::study {

using search::ResultList;
using search::ResultRow;

// The Reading of a study row made from a Kanji Info row: the Kun cell cut
// before the first " nanori: " or " rad. name: " (whichever comes first) and
// trimmed of blanks; then On + ", " + that when it is not empty, else On
// alone. Positions are found by DbcsPos, never inside a two-byte character.
[[nodiscard]] SjisBytes CondenseKanjiReading(SjisView on, SjisView kun);

// The study row made from a result row: a row with fewer than 10 sub-items is
// a Dictionary row (Reading, Definition, Frequency are its sub-items 0-2);
// any other is a Kanji Info row (Reading condensed from sub-items 0 and 1,
// Definition sub-item 2, Frequency sub-item 3). Missing sub-items read as
// empty. Date Added is dateAdded.
[[nodiscard]] ResultRow MakeStudyRow(const ResultRow& source, SjisView dateAdded);

// Rows added and rows left out as duplicates by one load or import.
struct AppendCount {
    std::size_t added = 0;
    std::size_t skipped = 0;
};

// Appends rows to list (a Study List) in order and in one update, leaving
// out each row whose caption is already there (also one added earlier in this
// call). Rows are added unselected.
AppendCount AppendStudyRows(ResultList& list, std::vector<ResultRow> rows);
// The same for rows whose Words differ from each other (a study file's rows
// as ParseStudyFile gives them): only the Words already in list are looked
// for, so that a long file is not hashed twice.
AppendCount AppendDistinctStudyRows(ResultList& list, std::vector<ResultRow> rows);

// "K characters Shift-JIS cannot hold became 〓" ("1 character ..."), UTF-8.
[[nodiscard]] std::string DescribeReplaced(std::size_t replaced);

// "added N, skipped M", and ", " + DescribeReplaced(replaced) when replaced
// is not 0 (UTF-8).
[[nodiscard]] std::string DescribeImport(const AppendCount& count, std::size_t replaced);

// The fields of the edit dialog for one row.
struct StudyEdit {
    SjisBytes word;
    SjisBytes reading;
    SjisBytes definition;
    // The spin box (0-9999); 2500 for an empty Frequency.
    int frequency = 2500;
    // The row's Frequency text could not be shown (not a whole number in
    // 0-9999): it is kept unless the dialog's value was changed (the dialog
    // clears this then).
    bool keepFrequencyText = false;
    // The date and time pickers; now for an empty Date Added.
    DateTime dateAdded;
    // Likewise for a Date Added text the user's formats cannot read.
    bool keepDateText = false;
    // Characters of the texts typed in the dialog that Shift-JIS cannot hold
    // and that became the geta mark 〓 (the dialog counts them).
    std::size_t replaced = 0;
};

// The dialog's fields for row (see StudyEdit).
[[nodiscard]] StudyEdit PrepareStudyEdit(const ResultRow& row, const StudyLocale& locale);

// The message of an edit refused because another row has that Word (UTF-8).
[[nodiscard]] std::string DuplicateWordMessage(SjisView word);

class StudyList {
  public:
    // Works on rows (the Study List's result list, five columns), which must
    // outlive this object, and orders its column sort by CompareStudyCells
    // with locale (not owned, must outlive this object), through
    // SortStudyCells.
    StudyList(ResultList& rows, const StudyLocale& locale);
    ~StudyList();
    StudyList(const StudyList&) = delete;
    StudyList& operator=(const StudyList&) = delete;

    [[nodiscard]] ResultList& rows() noexcept { return m_rows; }
    [[nodiscard]] const StudyLocale& locale() const noexcept { return m_locale; }

    // Auto Sort: while on, the rows are re-sorted by the list's sort column
    // whenever rows are added or edited. Switching it on re-sorts at once.
    [[nodiscard]] bool autoSort() const noexcept { return m_autoSort; }
    void setAutoSort(bool on);

    // Adds the study row of source (MakeStudyRow, Date Added now) unless a
    // row with its caption is there already. True when added.
    bool AddToStudyList(const ResultRow& source);
    // "Move Selected/All to Study List": AddToStudyList for every selected
    // row of source, or every row when none is selected, first to last, in
    // one update. source is not changed. Returns the number added.
    std::size_t MoveToStudyList(const ResultList& source);
    // A drop: AddToStudyList for every selected row of source, first to
    // last, in one update. Returns the number added.
    std::size_t addSelectedRows(const ResultList& source);
    // AppendStudyRows (rows from an import), then Auto Sort.
    AppendCount appendRows(std::vector<ResultRow> rows);
    // AppendDistinctStudyRows (the rows of a study file), then Auto Sort.
    AppendCount appendFileRows(std::vector<ResultRow> rows);

    // Renames row's Word in place. Refused (the row unchanged) when another
    // row has that Word; an unknown row is an error too.
    Status renameWord(std::size_t row, SjisBytes word);
    // Stores the dialog's fields in row: Word, Reading, Definition; the
    // Frequency as a decimal integer and Date Added as short date, blank and
    // long time, each unless its text is kept. Refused like renameWord.
    Status applyEdit(std::size_t row, const StudyEdit& edit);

  private:
    // MakeStudyRow of each source with one Date Added (now), appended by
    // AppendStudyRows, then Auto Sort; all one update. The number added.
    std::size_t addBatch(const std::vector<const ResultRow*>& sources);
    void changed();
    [[nodiscard]] Status checkRename(std::size_t row, SjisView word) const;

    ResultList& m_rows;
    const StudyLocale& m_locale;
    bool m_autoSort = false;
};

} // namespace lexi::study
