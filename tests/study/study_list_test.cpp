// The Study List's rows: condensing a Kanji Info row, the duplicate rule,
// moving rows from the result lists, Auto Sort, the header sort and edits.

#include "study/study_file.h"
#include "study/study_list.h"
#include "study_test_support.h"

namespace lexi::study {
namespace {

using test::captions;
using test::sjis;

ResultRow dictRow(const char* word, const char* reading, const char* def, const char* freq) {
    return {sjis(word), {sjis(reading), sjis(def), sjis(freq)}, false};
}

// A Kanji Info row: On, Kun, Meanings, Frequency and 19 more code cells.
ResultRow kanjiRow(const char* kanji, const char* on, const char* kun, const char* meanings,
                   const char* freq) {
    ResultRow r{sjis(kanji), {sjis(on), sjis(kun), sjis(meanings), sjis(freq)}, false};
    r.subItems.resize(23);
    return r;
}

class StudyListTest : public ::testing::Test {
  protected:
    FixedStudyLocale m_locale = test::usLocale();
    search::ResultList m_rows{search::ListId::Study, StudyColumnCaptions()};
    StudyList m_list{m_rows, m_locale};
};

TEST(StudyCondense, KanjiReading) {
    struct Case {
        const char* on;
        const char* kun;
        const char* reading;
    };
    const std::vector<Case> cases = {
        {"ジン, ニン", "ひと, -り nanori: , かず", "ジン, ニン, ひと, -り"},
        {"ジン, ニン", " rad. name: にんべん", "ジン, ニン"},
        {"", "とうげ", ", とうげ"},
        {"ア", "つ.ぐ nanori: , や", "ア, つ.ぐ"},
        // Whichever marker comes first cuts.
        {"ア", "a rad. name: b nanori: c", "ア, a"},
        {"ア", "a nanori: b rad. name: c", "ア, a"},
        {"ア", "  a  ", "ア, a"},
        {"ア", "", "ア"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CondenseKanjiReading(sjis(c.on), sjis(c.kun)), sjis(c.reading)) << c.kun;
    }
}

TEST(StudyCondense, StudyRowsFromBothLists) {
    const ResultRow fromDict = MakeStudyRow(dictRow("翻訳", "ほんやく", "translation", "512"), "d");
    EXPECT_EQ(fromDict.caption, sjis("翻訳"));
    EXPECT_EQ(fromDict.subItems,
              (std::vector<SjisBytes>{sjis("ほんやく"), "translation", "512", "d"}));
    const ResultRow fromKanji =
        MakeStudyRow(kanjiRow("人", "ジン, ニン", "ひと, -り nanori: , かず", "person", "5"), "d");
    EXPECT_EQ(fromKanji.caption, sjis("人"));
    EXPECT_EQ(fromKanji.subItems,
              (std::vector<SjisBytes>{sjis("ジン, ニン, ひと, -り"), "person", "5", "d"}));
}

TEST_F(StudyListTest, MoveCopiesSelectedOrAllAndNeverADuplicate) {
    search::ResultList dict(search::ListId::Dict, search::DictColumnCaptions());
    for (const char* w : {"a", "b", "c"}) {
        dict.addRow(dictRow(w, "r", "d", "1"));
    }
    dict.setSelected(1, true);
    EXPECT_EQ(m_list.MoveToStudyList(dict), 1U);
    EXPECT_EQ(captions(m_rows), (std::vector<std::string>{"b"}));
    EXPECT_EQ(m_rows.row(0).subItems[3], sjis("3/14/2024 9:05:07 AM"));

    // No selection: every row, the one already there left out.
    dict.setSelected(1, false);
    EXPECT_EQ(m_list.MoveToStudyList(dict), 2U);
    EXPECT_EQ(captions(m_rows), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(m_list.MoveToStudyList(dict), 0U);
    EXPECT_EQ(dict.rowCount(), 3U); // copied, not moved

    // A drop takes only the selected rows.
    dict.addRow(dictRow("d", "", "", ""));
    EXPECT_EQ(m_list.addSelectedRows(dict), 0U);
    dict.setSelected(3, true);
    EXPECT_EQ(m_list.addSelectedRows(dict), 1U);
    EXPECT_EQ(m_rows.rowCount(), 4U);
}

// What a view of the Study List is told.
struct ResetCounter final : search::ResultListObserver {
    int resets = 0;
    int others = 0;
    void listReset() override { ++resets; }
    void rowsInserted(std::size_t, std::size_t) override { ++others; }
    void rowsRemoved(std::size_t, std::size_t) override { ++others; }
    void rowChanged(std::size_t) override { ++others; }
};

// Within one move or drop the first row of a Word is taken and later ones
// are left out like rows already there; all get the same Date Added, and a
// view hears of the batch once (Auto Sort included).
TEST_F(StudyListTest, ABatchKeepsTheFirstOfEachWordAndIsOneChange) {
    m_list.AddToStudyList(dictRow("b", "old", "", ""));
    search::ResultList dict(search::ListId::Dict, search::DictColumnCaptions());
    for (const auto& [w, r] :
         {std::pair{"a", "1"}, {"b", "2"}, {"a", "3"}, {"c", "4"}, {"c", "5"}}) {
        dict.addRow(dictRow(w, r, "", ""));
    }
    ResetCounter told;
    m_rows.addObserver(&told);
    struct Case {
        const char* name;
        bool selectAll; // select every source row (a drop takes only those)
        bool autoSort;
        std::size_t (StudyList::*add)(const search::ResultList&);
    };
    for (const Case& c : {Case{"move", false, false, &StudyList::MoveToStudyList},
                          Case{"drop", true, true, &StudyList::addSelectedRows}}) {
        while (m_rows.rowCount() > 1) {
            m_rows.removeRow(1);
        }
        for (std::size_t i = 0; i < dict.rowCount(); ++i) {
            dict.setSelected(i, c.selectAll);
        }
        m_rows.setSortColumn(1, false); // Reading, descending
        m_list.setAutoSort(c.autoSort);
        told = {};
        EXPECT_EQ((m_list.*c.add)(dict), 2U) << c.name;
        EXPECT_EQ(told.resets, 1) << c.name;
        EXPECT_EQ(told.others, 0) << c.name;
        const std::vector<std::string> want = c.autoSort ? std::vector<std::string>{"b", "c", "a"}
                                                         : std::vector<std::string>{"b", "a", "c"};
        EXPECT_EQ(captions(m_rows), want) << c.name;
        for (std::size_t i = 0; i < m_rows.rowCount(); ++i) {
            const ResultRow& row = m_rows.row(i);
            EXPECT_FALSE(row.selected) << c.name;
            if (row.caption == "b") {
                EXPECT_EQ(row.subItems[0], "old") << c.name;
            } else {
                EXPECT_EQ(row.subItems[0], row.caption == "a" ? "1" : "4") << c.name;
                EXPECT_EQ(row.subItems[3], sjis("3/14/2024 9:05:07 AM")) << c.name;
            }
        }
    }
    m_rows.removeObserver(&told);
}

TEST_F(StudyListTest, LoadingKeepsTheFirstOfEachWord) {
    // The rows of a file (the reader keeps the first of a repeated Word) and
    // a row that repeats one of them.
    auto file =
        ParseStudyFile(sjis("犬@いぬ@dog@1234@\r\n犬@けん@dog@@\r\n猫@ねこ@cat@@\r\n")).rows;
    ASSERT_EQ(file.size(), 2U);
    file.push_back(file[0]);
    file.back().subItems[0] = sjis("けん");
    const AppendCount first = m_list.appendRows(file);
    EXPECT_EQ(first.added, 2U);
    EXPECT_EQ(first.skipped, 1U);
    EXPECT_EQ(m_rows.row(0).subItems, (std::vector<SjisBytes>{sjis("いぬ"), "dog", "1234", ""}));
    const AppendCount again = m_list.appendRows(file);
    EXPECT_EQ(again.added, 0U);
    EXPECT_EQ(again.skipped, 3U);
    EXPECT_EQ(DescribeImport(first, 0), "added 2, skipped 1");
    EXPECT_EQ(DescribeImport(first, 3),
              "added 2, skipped 1, 3 characters Shift-JIS cannot hold became 〓");
}

TEST_F(StudyListTest, HeaderSortAndAutoSort) {
    for (const auto& [w, f, d] : {std::tuple{"b", "10", "3/2/2024"},
                                  {"a", "9", "12/1/2023"},
                                  {"c", "100", "3/14/2024 9:05:07 AM"}}) {
        m_rows.addRow({w, {"", "", f, d}, false});
    }
    m_rows.clickColumnHeader(3); // Frequency: by value
    EXPECT_EQ(captions(m_rows), (std::vector<std::string>{"a", "b", "c"}));
    m_rows.clickColumnHeader(4); // Date Added: by time
    EXPECT_EQ(captions(m_rows), (std::vector<std::string>{"a", "b", "c"}));
    m_rows.clickColumnHeader(4);
    EXPECT_EQ(captions(m_rows), (std::vector<std::string>{"c", "b", "a"}));

    // Without Auto Sort a new row is appended; switching it on sorts at once
    // and keeps the order as rows come and change.
    m_rows.clickColumnHeader(0);
    m_list.AddToStudyList(dictRow("0", "", "", ""));
    EXPECT_EQ(captions(m_rows).back(), "0");
    m_list.setAutoSort(true);
    EXPECT_EQ(captions(m_rows), (std::vector<std::string>{"0", "a", "b", "c"}));
    m_list.AddToStudyList(dictRow("ab", "", "", ""));
    EXPECT_EQ(captions(m_rows), (std::vector<std::string>{"0", "a", "ab", "b", "c"}));
    ASSERT_TRUE(m_list.renameWord(0, "z").ok());
    EXPECT_EQ(captions(m_rows), (std::vector<std::string>{"a", "ab", "b", "c", "z"}));
}

TEST_F(StudyListTest, EditFieldsFromARow) {
    struct Case {
        const char* freq;
        const char* date;
        int shownFreq;
        bool keepFreq;
        DateTime shownDate;
        bool keepDate;
    };
    const DateTime now = m_locale.now();
    const std::vector<Case> cases = {
        {"", "", 2500, false, now, false},
        {"1234", "3/2/2024 1:02:03 PM", 1234, false, DateTime{2024, 3, 2, 13, 2, 3}, false},
        {"0", "3/2/2024", 0, false, DateTime{2024, 3, 2}, false},
        // Written under another locale, or not a frequency the box can show.
        {"12,5", "02.03.2024 13:02:03", 2500, true, now, true},
        {"12345", "", 2500, true, now, false},
        {"-1", "", 2500, true, now, false},
    };
    for (const Case& c : cases) {
        const StudyEdit e = PrepareStudyEdit({"w", {"r", "d", c.freq, c.date}, false}, m_locale);
        EXPECT_EQ(e.word, "w");
        EXPECT_EQ(e.reading, "r");
        EXPECT_EQ(e.definition, "d");
        EXPECT_EQ(e.frequency, c.shownFreq) << c.freq;
        EXPECT_EQ(e.keepFrequencyText, c.keepFreq) << c.freq;
        EXPECT_EQ(e.dateAdded, c.shownDate) << c.date;
        EXPECT_EQ(e.keepDateText, c.keepDate) << c.date;
    }
}

TEST_F(StudyListTest, EditsStoreFieldsKeepUnreadTextAndRefuseDuplicates) {
    m_rows.addRow({"a", {"r", "d", "", ""}, false});
    m_rows.addRow({"b", {"r", "d", "12,5", "02.03.2024 13:02:03"}, false});

    // An empty Frequency shown as 2500 is stored as "2500"; the date always
    // with its time.
    StudyEdit e = PrepareStudyEdit(m_rows.row(0), m_locale);
    e.word = "a2";
    ASSERT_TRUE(m_list.applyEdit(0, e).ok());
    EXPECT_EQ(m_rows.row(0).caption, "a2");
    EXPECT_EQ(m_rows.row(0).subItems,
              (std::vector<SjisBytes>{"r", "d", "2500", "3/14/2024 9:05:07 AM"}));

    // Unread texts stay unless edited.
    e = PrepareStudyEdit(m_rows.row(1), m_locale);
    e.reading = "new";
    ASSERT_TRUE(m_list.applyEdit(1, e).ok());
    EXPECT_EQ(m_rows.row(1).subItems,
              (std::vector<SjisBytes>{"new", "d", "12,5", "02.03.2024 13:02:03"}));
    e.keepFrequencyText = false;
    e.frequency = 40;
    ASSERT_TRUE(m_list.applyEdit(1, e).ok());
    EXPECT_EQ(m_rows.row(1).subItems[2], "40");

    // Another row's Word is refused, in the dialog and in place; the row's
    // own Word is not a duplicate.
    e.word = "a2";
    const Status refused = m_list.applyEdit(1, e);
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().find("\"a2\""), std::string::npos);
    EXPECT_EQ(m_rows.row(1).caption, "b");
    EXPECT_EQ(m_rows.row(1).subItems[0], "new");
    EXPECT_FALSE(m_list.renameWord(1, "a2").ok());
    EXPECT_TRUE(m_list.renameWord(1, "b").ok());
    EXPECT_FALSE(m_list.renameWord(7, "x").ok());
    EXPECT_EQ(captions(m_rows), (std::vector<std::string>{"a2", "b"}));
}

} // namespace
} // namespace lexi::study
