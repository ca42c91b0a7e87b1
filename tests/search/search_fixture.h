#pragma once
// The dictionary fixtures of tests/data, read into memory with their indexes
// built in memory (nothing is written), and a search engine over them with
// a scripted window.

#include "search/result_list.h"
#include "search/search_engine.h"

#include "dictdata/data_files.h"
#include "dictdata/index_builder.h"
#include "jtext/unicode_bridge.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace lexi::search::testing {

inline dictdata::DictionaryFile openFixture(const std::string& path) {
    auto file = dictdata::FileDataSource::open(path);
    if (!file)
        throw std::runtime_error(file.error());
    auto bytes = file.value()->readAll();
    if (!bytes)
        throw std::runtime_error(bytes.error());
    dictdata::DictionaryFile dict(std::move(file.value()));
    dict.adoptMemoryCopy(std::move(bytes.value()));
    return dict;
}

// Both dictionaries of a folder, as start-up leaves them: in memory, indexes
// ready, EDICT sorted by gloss length.
inline dictdata::Dictionaries loadDictionaries(const std::string& folder) {
    dictdata::Dictionaries d;
    d.kanjidic = openFixture(folder + "/kanjidic");
    d.edict = openFixture(folder + "/edict");
    dictdata::NoProgress progress;
    d.kanjidicIndex = dictdata::KanjidicIndex(
        dictdata::buildKanjidicRecords(d.kanjidic.memory()->bytes(), progress).records);
    d.edictIndex = dictdata::EdictIndex(
        dictdata::buildEdictRecords(d.edict.memory()->bytes(), progress).records);
    d.edictIndex.sortBy(dictdata::EdictIndexOrder::GlossLength);
    return d;
}

// A window that records what the search does and runs hooks while pumping.
class ScriptedUi final : public SearchHost,
                         public SearchPrompt,
                         public InputArea,
                         public SearchButtons {
  public:
    void setStatusText(jtext::SjisView text) override { statusTexts.emplace_back(text); }
    void showSimpleStatus() override { panels = false; }
    void showStatusPanels() override { panels = true; }
    void setPanelText(jtext::SjisView text) override { panelTexts.emplace_back(text); }
    void setGauge(int percent) override {
        gauges.push_back(percent);
        if (onGauge)
            onGauge(percent);
    }
    void processPendingMessages() override {
        ++pumps;
        if (onPump)
            onPump(pumps);
    }
    std::chrono::nanoseconds pumpInterval() const override { return interval; }
    bool confirm(std::string_view message) override {
        questions.emplace_back(message);
        return answer;
    }
    jtext::SjisBytes wholeText() const override { return input; }
    void selectAll() override { ++selectAlls; }
    void showSearchRunning(bool running) override { buttons.push_back(running); }

    std::vector<std::string> statusTexts, panelTexts, questions;
    std::vector<int> gauges;
    std::vector<bool> buttons;
    bool panels = false;
    int pumps = 0;
    int selectAlls = 0;
    bool answer = true;
    std::chrono::nanoseconds interval{}; // zero: every pump and change passed on
    jtext::SjisBytes input;
    std::function<void(int)> onPump;
    std::function<void(int)> onGauge;
};

// An engine over the fixtures with plain options and a scripted window.
class EngineFixture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!s_dicts)
            s_dicts = std::make_unique<dictdata::Dictionaries>(loadDictionaries(LEXI_TEST_DATA));
    }
    dictdata::Dictionaries& dicts() { return *s_dicts; }

    // Runs a search of utf8 (the Input Area holds the same text unless set).
    void search(const std::string& utf8, SearchTarget target = SearchTarget::Both,
                bool autoSelect = true) {
        const jtext::SjisBytes text = jtext::Utf8ToSjis(utf8);
        if (!m_inputSet)
            ui.input = text;
        engine.RunSearch(text, autoSelect, target);
    }
    void setInput(const std::string& utf8) {
        ui.input = jtext::Utf8ToSjis(utf8);
        m_inputSet = true;
    }
    static std::vector<std::string> captions(const ResultList& list) {
        std::vector<std::string> out;
        for (const ResultRow& r : list.rows())
            out.push_back(jtext::SjisToUtf8(r.caption));
        return out;
    }
    static std::string cell(const ResultList& list, std::size_t row, std::size_t column) {
        return jtext::SjisToUtf8(list.row(row).cell(column));
    }

    PlainSearchOptions options;
    ScriptedUi ui;
    ResultList kanji{ListId::Kanji, KanjiColumnCaptions()};
    ResultList dict{ListId::Dict, DictColumnCaptions()};
    SearchEngine engine{
        SearchData{s_dicts->edictIndex, s_dicts->kanjidicIndex, s_dicts->edict, s_dicts->kanjidic},
        kanji, dict, options, SearchUi{ui, ui, ui, ui}};

  private:
    static inline std::unique_ptr<dictdata::Dictionaries> s_dicts;
    bool m_inputSet = false;
};

} // namespace lexi::search::testing
