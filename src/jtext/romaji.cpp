#include "romaji.h"

#include "ascii.h"
#include "char_class.h"

#include <vector>

namespace lexi::jtext {

// Rows in their fixed order: romaji, kana (Shift-JIS), then the row number and
// the kana in the comment. The first matching row wins in both directions.
constexpr std::array<RomajiRow, 169> RomajiTable{{
    {"a", "\x82\xA0"},           // 1 あ
    {"i", "\x82\xA2"},           // 2 い
    {"u", "\x82\xA4"},           // 3 う
    {"e", "\x82\xA6"},           // 4 え
    {"o", "\x82\xA8"},           // 5 お
    {"ka", "\x82\xA9"},          // 6 か
    {"ki", "\x82\xAB"},          // 7 き
    {"ku", "\x82\xAD"},          // 8 く
    {"ke", "\x82\xAF"},          // 9 け
    {"ko", "\x82\xB1"},          // 10 こ
    {"sa", "\x82\xB3"},          // 11 さ
    {"shi", "\x82\xB5"},         // 12 し
    {"si", "\x82\xB5"},          // 13 し
    {"su", "\x82\xB7"},          // 14 す
    {"se", "\x82\xB9"},          // 15 せ
    {"so", "\x82\xBB"},          // 16 そ
    {"ta", "\x82\xBD"},          // 17 た
    {"chi", "\x82\xBF"},         // 18 ち
    {"ti", "\x82\xBF"},          // 19 ち
    {"tsu", "\x82\xC2"},         // 20 つ
    {"tu", "\x82\xC2"},          // 21 つ
    {"te", "\x82\xC4"},          // 22 て
    {"to", "\x82\xC6"},          // 23 と
    {"na", "\x82\xC8"},          // 24 な
    {"ni", "\x82\xC9"},          // 25 に
    {"nu", "\x82\xCA"},          // 26 ぬ
    {"ne", "\x82\xCB"},          // 27 ね
    {"no", "\x82\xCC"},          // 28 の
    {"ha", "\x82\xCD"},          // 29 は
    {"hi", "\x82\xD0"},          // 30 ひ
    {"hu", "\x82\xD3"},          // 31 ふ
    {"fu", "\x82\xD3"},          // 32 ふ
    {"he", "\x82\xD6"},          // 33 へ
    {"ho", "\x82\xD9"},          // 34 ほ
    {"ma", "\x82\xDC"},          // 35 ま
    {"mi", "\x82\xDD"},          // 36 み
    {"mu", "\x82\xDE"},          // 37 む
    {"me", "\x82\xDF"},          // 38 め
    {"mo", "\x82\xE0"},          // 39 も
    {"ya", "\x82\xE2"},          // 40 や
    {"yu", "\x82\xE4"},          // 41 ゆ
    {"yo", "\x82\xE6"},          // 42 よ
    {"ra", "\x82\xE7"},          // 43 ら
    {"ri", "\x82\xE8"},          // 44 り
    {"ru", "\x82\xE9"},          // 45 る
    {"re", "\x82\xEA"},          // 46 れ
    {"le", "\x82\xEA"},          // 47 れ
    {"ro", "\x82\xEB"},          // 48 ろ
    {"wa", "\x82\xED"},          // 49 わ
    {"wi", "\x82\xEE"},          // 50 ゐ
    {"we", "\x82\xEF"},          // 51 ゑ
    {"wo", "\x82\xF0"},          // 52 を
    {"ga", "\x82\xAA"},          // 53 が
    {"gi", "\x82\xAC"},          // 54 ぎ
    {"gu", "\x82\xAE"},          // 55 ぐ
    {"ge", "\x82\xB0"},          // 56 げ
    {"go", "\x82\xB2"},          // 57 ご
    {"za", "\x82\xB4"},          // 58 ざ
    {"ji", "\x82\xB6"},          // 59 じ
    {"zu", "\x82\xB8"},          // 60 ず
    {"ze", "\x82\xBA"},          // 61 ぜ
    {"zo", "\x82\xBC"},          // 62 ぞ
    {"da", "\x82\xBE"},          // 63 だ
    {"dji", "\x82\xC0"},         // 64 ぢ
    {"du", "\x82\xC3"},          // 65 づ
    {"de", "\x82\xC5"},          // 66 で
    {"do", "\x82\xC7"},          // 67 ど
    {"ba", "\x82\xCE"},          // 68 ば
    {"bi", "\x82\xD1"},          // 69 び
    {"bu", "\x82\xD4"},          // 70 ぶ
    {"be", "\x82\xD7"},          // 71 べ
    {"bo", "\x82\xDA"},          // 72 ぼ
    {"pa", "\x82\xCF"},          // 73 ぱ
    {"pi", "\x82\xD2"},          // 74 ぴ
    {"pu", "\x82\xD5"},          // 75 ぷ
    {"pe", "\x82\xD8"},          // 76 ぺ
    {"po", "\x82\xDB"},          // 77 ぽ
    {"va", "\x83\x94\x83\x40"},  // 78 ヴァ
    {"vi", "\x83\x94\x83\x42"},  // 79 ヴィ
    {"vu", "\x83\x94"},          // 80 ヴ
    {"ve", "\x83\x94\x83\x46"},  // 81 ヴェ
    {"vo", "\x83\x94\x83\x48"},  // 82 ヴォ
    {"xa", "\x82\x9F"},          // 83 ぁ
    {"xi", "\x82\xA1"},          // 84 ぃ
    {"xu", "\x82\xA3"},          // 85 ぅ
    {"xe", "\x82\xA5"},          // 86 ぇ
    {"xo", "\x82\xA7"},          // 87 ぉ
    {"xka", "\x83\x95"},         // 88 ヵ
    {"si", "\x83\x96"},          // 89 ヶ
    {"xya", "\x82\xE1"},         // 90 ゃ
    {"xyu", "\x82\xE3"},         // 91 ゅ
    {"xyo", "\x82\xE5"},         // 92 ょ
    {"n", "\x82\xF1"},           // 93 ん
    {"n'", "\x82\xF1"},          // 94 ん
    {"n'", "\x82\xF1"},          // 95 ん
    {"nn", "\x82\xF1"},          // 96 ん
    {"t-", "\x82\xC1"},          // 97 っ
    {"tt", "\x82\xC1"},          // 98 っ
    {"xwa", "\x82\xEC"},         // 99 ゎ
    {"kya", "\x82\xAB\x82\xE1"}, // 100 きゃ
    {"kyu", "\x82\xAB\x82\xE3"}, // 101 きゅ
    {"kye", "\x82\xAB\x82\xA5"}, // 102 きぇ
    {"kyo", "\x82\xAB\x82\xE5"}, // 103 きょ
    {"sha", "\x82\xB5\x82\xE1"}, // 104 しゃ
    {"sya", "\x82\xB5\x82\xE1"}, // 105 しゃ
    {"shu", "\x82\xB5\x82\xE3"}, // 106 しゅ
    {"syu", "\x82\xB5\x82\xE3"}, // 107 しゅ
    {"she", "\x82\xB5\x82\xA5"}, // 108 しぇ
    {"sho", "\x82\xB5\x82\xE5"}, // 109 しょ
    {"syo", "\x82\xB5\x82\xE5"}, // 110 しょ
    {"cha", "\x82\xBF\x82\xE1"}, // 111 ちゃ
    {"tya", "\x82\xBF\x82\xE1"}, // 112 ちゃ
    {"chu", "\x82\xBF\x82\xE3"}, // 113 ちゅ
    {"cyu", "\x82\xBF\x82\xE3"}, // 114 ちゅ
    {"tyu", "\x82\xBF\x82\xE3"}, // 115 ちゅ
    {"che", "\x82\xBF\x82\xA5"}, // 116 ちぇ
    {"cyo", "\x82\xBF\x82\xE5"}, // 117 ちょ
    {"cho", "\x82\xBF\x82\xE5"}, // 118 ちょ
    {"tyo", "\x82\xBF\x82\xE5"}, // 119 ちょ
    {"nya", "\x82\xC9\x82\xE1"}, // 120 にゃ
    {"nyu", "\x82\xC9\x82\xE3"}, // 121 にゅ
    {"nye", "\x82\xC9\x82\xA5"}, // 122 にぇ
    {"nyo", "\x82\xC9\x82\xE5"}, // 123 にょ
    {"hya", "\x82\xD0\x82\xE1"}, // 124 ひゃ
    {"hyu", "\x82\xD0\x82\xE3"}, // 125 ひゅ
    {"hye", "\x82\xD0\x82\xA5"}, // 126 ひぇ
    {"hyo", "\x82\xD0\x82\xE5"}, // 127 ひょ
    {"mya", "\x82\xDD\x82\xE1"}, // 128 みゃ
    {"myu", "\x82\xDD\x82\xE3"}, // 129 みゅ
    {"mye", "\x82\xDD\x82\xA5"}, // 130 みぇ
    {"myo", "\x82\xDD\x82\xE5"}, // 131 みょ
    {"rya", "\x82\xE8\x82\xE1"}, // 132 りゃ
    {"ryu", "\x82\xE8\x82\xE3"}, // 133 りゅ
    {"rye", "\x82\xE8\x82\xA5"}, // 134 りぇ
    {"ryo", "\x82\xE8\x82\xE5"}, // 135 りょ
    {"gya", "\x82\xAC\x82\xE1"}, // 136 ぎゃ
    {"gyu", "\x82\xAC\x82\xE3"}, // 137 ぎゅ
    {"gye", "\x82\xAC\x82\xA5"}, // 138 ぎぇ
    {"gyo", "\x82\xAC\x82\xE5"}, // 139 ぎょ
    {"ja", "\x82\xB6\x82\xE1"},  // 140 じゃ
    {"jya", "\x82\xB6\x82\xE1"}, // 141 じゃ
    {"ju", "\x82\xB6\x82\xE3"},  // 142 じゅ
    {"jyu", "\x82\xB6\x82\xE3"}, // 143 じゅ
    {"je", "\x82\xB6\x82\xA5"},  // 144 じぇ
    {"jo", "\x82\xB6\x82\xE5"},  // 145 じょ
    {"jyo", "\x82\xB6\x82\xE5"}, // 146 じょ
    {"dja", "\x82\xC0\x82\xE1"}, // 147 ぢゃ
    {"dju", "\x82\xC0\x82\xE3"}, // 148 ぢゅ
    {"dje", "\x82\xC0\x82\xA5"}, // 149 ぢぇ
    {"djo", "\x82\xC0\x82\xE5"}, // 150 ぢょ
    {"bya", "\x82\xD1\x82\xE1"}, // 151 びゃ
    {"byu", "\x82\xD1\x82\xE3"}, // 152 びゅ
    {"bye", "\x82\xD1\x82\xA5"}, // 153 びぇ
    {"byo", "\x82\xD1\x82\xE5"}, // 154 びょ
    {"pya", "\x82\xD2\x82\xE1"}, // 155 ぴゃ
    {"pyu", "\x82\xD2\x82\xE3"}, // 156 ぴゅ
    {"pye", "\x82\xD2\x82\xA5"}, // 157 ぴぇ
    {"pyo", "\x82\xD2\x82\xE5"}, // 158 ぴょ
    {"tsa", "\x82\xC2\x82\x9F"}, // 159 つぁ
    {"tsi", "\x82\xC2\x82\xA1"}, // 160 つぃ
    {"tse", "\x82\xC2\x82\xA5"}, // 161 つぇ
    {"tso", "\x82\xC2\x82\xA7"}, // 162 つぉ
    {"zi", "\x82\xB8\x82\xA1"},  // 163 ずぃ
    {"di", "\x82\xC5\x82\xA1"},  // 164 でぃ
    {"-", "\x81\x5B"},           // 165 ー
    {"*", "*"},                  // 166 *
    {"?", "?"},                  // 167 ?
    {"\"", "\""},                // 168 "
    {"+", "+"},                  // 169 +
}};

namespace {

constexpr std::string_view kSmallTsu = "\x82\xC1"; // っ
constexpr std::uint16_t kLongVowelMark = 0x815B;   // ー

// The first row whose romaji equals text, if any.
[[nodiscard]] const RomajiRow* findRomaji(std::string_view text) noexcept {
    for (const RomajiRow& row : RomajiTable)
        if (row.romaji == text)
            return &row;
    return nullptr;
}

// The first row whose kana equals text, if any.
[[nodiscard]] const RomajiRow* findKana(SjisView text) noexcept {
    for (const RomajiRow& row : RomajiTable)
        if (row.kana == text)
            return &row;
    return nullptr;
}

// Replaces every two-byte character except ー by shift(its code); one-byte
// characters (and a lead byte in the last position) are copied. Empty for
// text shorter than 2 bytes.
template <typename Shift> [[nodiscard]] SjisBytes shiftKana(SjisView text, Shift shift) {
    SjisBytes out;
    if (text.size() < 2)
        return out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        if (charLength(text, i) == 1) {
            out.push_back(text[i]);
            ++i;
            continue;
        }
        const std::uint16_t c = charCode(text, i);
        const std::uint16_t d = c == kLongVowelMark ? c : shift(c);
        out.push_back(static_cast<char>(d >> 8));
        out.push_back(static_cast<char>(d & 0xFF));
        i += 2;
    }
    return out;
}

} // namespace

SjisBytes RomajiToHiragana(std::string_view romaji) {
    if (romaji.empty())
        return {};
    std::string t(romaji);
    for (char& c : t)
        c = LowerAscii(c);

    // Pieces are found from the end of the text towards its start; they are
    // collected in that order and joined in reverse at the end.
    struct Piece {
        bool doubled;
        SjisView kana;
    };
    std::vector<Piece> pieces;
    pieces.reserve(t.size());
    std::size_t a = t.size(); // number of characters not yet read
    while (a > 0) {
        const std::string_view w = t;
        const RomajiRow* row = nullptr;
        std::size_t consumed = 0;
        bool doubled = false;
        if (a >= 3 && (row = findRomaji(w.substr(a - 3, 3))) != nullptr) {
            consumed = 3;
            if (a >= 4 && t[a - 4] == row->romaji[0]) {
                doubled = true;
                consumed = 4;
            }
        } else if (a >= 2 && (row = findRomaji(w.substr(a - 2, 2))) != nullptr) {
            consumed = 2;
            if (a >= 3 && t[a - 3] == row->romaji[0]) {
                doubled = true;
                consumed = 3;
            }
        } else if ((row = findRomaji(w.substr(a - 1, 1))) != nullptr) {
            consumed = 1;
        } else {
            return {};
        }
        pieces.push_back({doubled, row->kana});
        a -= consumed;
    }
    SjisBytes out;
    out.reserve(pieces.size() * 4);
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        if (it->doubled)
            out.append(kSmallTsu);
        out.append(it->kana);
    }
    return out;
}

SjisBytes HiraganaToKatakana(SjisView text) {
    return shiftKana(text, [](std::uint16_t c) {
        return static_cast<std::uint16_t>(c < 0x82DE ? c + 0xA1 : c + 0xA2);
    });
}

SjisBytes KatakanaToHiragana(SjisView text) {
    return shiftKana(text, [](std::uint16_t c) {
        return static_cast<std::uint16_t>(c < 0x8380 ? c - 0xA1 : c - 0xA2);
    });
}

std::string KanaToRomaji(SjisView text) {
    std::string out;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        if (charLength(text, i) == 1) {
            // One-byte characters, and a lead byte in the last position.
            out.push_back(text[i]);
            ++i;
            continue;
        }
        if (i + 4 <= n && IsSjisLeadByte(text[i + 2])) {
            SjisBytes two(text.substr(i, 4));
            if (ClassifyTextKind(two) == tkKatakana)
                two = KatakanaToHiragana(two);
            if (const RomajiRow* row = findKana(two)) {
                out.append(row->romaji);
                i += 4;
                continue;
            }
        }
        SjisBytes one(text.substr(i, 2));
        if (ClassifyTextKind(one) == tkKatakana)
            one = KatakanaToHiragana(one);
        if (const RomajiRow* row = findKana(one))
            out.append(row->romaji);
        i += 2;
    }
    return out;
}

} // namespace lexi::jtext
