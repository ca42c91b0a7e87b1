// fuzz-libs: lexi_study lexi_search lexi_settings lexi_dictdata lexi_jtext
// The study list reader and the TSV/CSV importer on any bytes: every row has
// its five fields; what the writer makes of the rows reads back as the same
// rows and is written again unchanged; an imported list survives export and
// import with all its rows.

#include "study/study_exchange.h"
#include "study/study_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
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

void checkFileRoundTrip(const std::vector<ResultRow>& rows) {
    const SjisBytes written = FormatStudyFile(rows);
    const std::vector<ResultRow> back = ParseStudyFile(written);
    check(back.size() == rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        check(back[i].caption == StudyFieldForFile(rows[i].caption));
        for (std::size_t k = 0; k + 1 < kStudyColumnCount; ++k)
            check(back[i].subItems[k] == StudyFieldForFile(rows[i].subItems[k]));
    }
    check(FormatStudyFile(back) == written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::vector<ResultRow> rows = ParseStudyFile(bytes);
    checkFields(rows);
    checkFileRoundTrip(rows);

    for (const ExchangeFormat format : {ExchangeFormat::Tsv, ExchangeFormat::Csv}) {
        const ImportedRows imported = ImportStudyRows(bytes, format);
        checkFields(imported.rows);
        checkFileRoundTrip(imported.rows);
        // CSV keeps every row through export and import (TSV cannot quote a
        // Word that looks like a header line).
        if (format == ExchangeFormat::Csv) {
            const ImportedRows again =
                ImportStudyRows(ExportStudyRows(imported.rows, format), format);
            check(again.rows.size() == imported.rows.size());
        }
    }
    return 0;
}
