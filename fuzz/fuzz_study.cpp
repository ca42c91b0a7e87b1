// fuzz-libs: lexi_study lexi_search lexi_settings lexi_dictdata lexi_jtext
// The study list reader, the file check, adding lines to a file, and the
// TSV/CSV importer on any bytes: every row has its five fields and its own
// Word; what the writer makes of the rows reads back as the same rows and is
// written again unchanged; lines added to a file leave its rows as they
// were; an imported list survives export and import with all its rows.

#include "study/study_exchange.h"
#include "study/study_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

namespace {

using namespace lexi::study;

void check(bool ok) {
    if (!ok)
        std::abort();
}

void checkFields(const std::vector<ResultRow>& rows) {
    for (const ResultRow& r : rows)
        check(r.subItems.size() == kStudyColumnCount - 1);
}

void checkWordsOnce(const std::vector<ResultRow>& rows) {
    std::set<SjisBytes> words;
    for (const ResultRow& r : rows)
        check(words.insert(r.caption).second);
}

// The rows as the writer gives them back: each field through
// StudyFieldForFile, the first row of each written Word.
std::vector<ResultRow> asWritten(const std::vector<ResultRow>& rows) {
    std::vector<ResultRow> out;
    std::set<SjisBytes> words;
    for (const ResultRow& r : rows) {
        ResultRow w;
        w.caption = StudyFieldForFile(r.caption);
        if (!words.insert(w.caption).second)
            continue;
        std::vector<SjisBytes> cells;
        for (std::size_t k = 0; k + 1 < kStudyColumnCount; ++k)
            cells.push_back(StudyFieldForFile(r.subItems[k]));
        w.subItems = cells;
        out.push_back(std::move(w));
    }
    return out;
}

void checkSameRows(const std::vector<ResultRow>& a, const std::vector<ResultRow>& b) {
    check(a.size() == b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        check(a[i].caption == b[i].caption);
        check(a[i].subItems.texts() == b[i].subItems.texts());
    }
}

void checkFileRoundTrip(const std::vector<ResultRow>& rows) {
    const SjisBytes written = FormatStudyFile(rows);
    const std::vector<ResultRow> back = ParseStudyFile(written).rows;
    // A file the writer made is Shift-JIS, unless its bytes happen to be
    // UTF-8 as well (half-width kana only), which the reader cannot tell.
    if (StudyFileEncodingOf(written) != StudyFileEncoding::ShiftJis)
        return;
    checkSameRows(back, asWritten(rows));
    check(FormatStudyFile(back) == FormatStudyFile(asWritten(rows)));
}

void checkAppend(std::string_view bytes, const std::vector<ResultRow>& before,
                 const std::vector<ResultRow>& added) {
    const std::string appended = AppendStudyLines(bytes, added);
    check(appended.size() >= bytes.size());
    if (StudyFileEncodingOf(appended) != StudyFileEncodingOf(bytes))
        return;
    const std::vector<ResultRow> after = ParseStudyFile(appended).rows;
    check(after.size() >= before.size());
    checkSameRows(std::vector<ResultRow>(after.begin(), after.begin() + before.size()), before);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const StudyFileContents file = ParseStudyFile(bytes);
    checkFields(file.rows);
    checkWordsOnce(file.rows);
    checkFileRoundTrip(file.rows);
    (void)CheckStudyFileBytes(bytes);

    for (const ExchangeFormat format : {ExchangeFormat::Tsv, ExchangeFormat::Csv}) {
        const ImportedRows imported = ImportStudyRows(bytes, format);
        checkFields(imported.rows);
        checkFileRoundTrip(imported.rows);
        checkAppend(bytes, file.rows, imported.rows);
        // Every row survives export and import.
        const ImportedRows again = ImportStudyRows(ExportStudyRows(imported.rows, format), format);
        check(again.rows.size() == imported.rows.size());
        check(again.warnings.empty());
    }
    return 0;
}
