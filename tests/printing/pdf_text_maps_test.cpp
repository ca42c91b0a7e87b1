// ToUnicode maps that name radicals where the printed text had kanji: the
// map rewritten, and the incremental update that puts it into a PDF.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "printing/pdf_text_maps.h"
#include "printing/radical_ideographs.h"

namespace lexi::printing {
namespace {

// A ToUnicode CMap as Qt's PDF writer lays it out, around the given body.
std::string cmapWith(const std::string& body) {
    return "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
           "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
           "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
           "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n" +
           body + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

TEST(RadicalIdeographs, SortedAndHoldingTheKnownPairs) {
    const auto table = RadicalIdeographs();
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end(),
                               [](const RadicalIdeograph& a, const RadicalIdeograph& b) {
                                   return a.radical < b.radical;
                               }));
    const std::pair<char32_t, char32_t> known[] = {
        {0x2F00, 0x4E00}, {0x2F3F, 0x624B}, {0x2F47, 0x65E5}, {0x2EDD, 0x98DF}, {0x2E87, 0x20628}};
    for (const auto& [radical, ideograph] : known) {
        const auto it = std::find_if(table.begin(), table.end(),
                                     [r = radical](const auto& e) { return e.radical == r; });
        ASSERT_NE(it, table.end());
        EXPECT_EQ(it->ideograph, ideograph);
    }
}

TEST(MapRadicalsToIdeographs, RadicalsBecomeTheirIdeographs) {
    struct Case {
        const char* name;
        std::string body;
        std::vector<std::string> holds; // entries of the new map
    };
    const Case cases[] = {
        {"single codes",
         "2 beginbfchar\n<0005> <2F3F>\n<0006> <304F>\nendbfchar\n",
         {"<0005> <624B>", "<0006> <304F>"}},
        {"a range with one text per code",
         "1 beginbfrange\n<0001> <0004> [<4E0A> <2F3F> <304F> <2F62>]\nendbfrange\n",
         {"<0001> <4E0A>", "<0002> <624B>", "<0003> <304F>", "<0004> <7518>"}},
        {"a range counting up",
         "1 beginbfrange\n<0010> <0012> <2F00>\nendbfrange\n",
         {"<0010> <4E00>", "<0011> <4E28>", "<0012> <4E36>"}},
        {"an ideograph beyond the BMP, other texts kept as they are",
         "2 beginbfchar\n<0001> <2E87>\n<0002> <D840DC0B>\nendbfchar\n",
         {"<0001> <D841DE28>", "<0002> <D840DC0B>"}},
        {"ranges and single codes together",
         "1 beginbfrange\n<0000> <0000> <0000>\nendbfrange\n1 beginbfchar\n<0100> "
         "<2F47>\nendbfchar\n",
         {"<0000> <0000>", "<0100> <65E5>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string cmap = cmapWith(c.body);
        const auto mapped = MapRadicalsToIdeographs(cmap);
        ASSERT_TRUE(mapped);
        for (const std::string& e : c.holds) {
            EXPECT_NE(mapped->find(e + "\n"), std::string::npos) << e << " in\n" << *mapped;
        }
        // The CMap's frame is kept, and the new map needs nothing more.
        EXPECT_EQ(mapped->substr(0, mapped->find("endcodespacerange")),
                  cmap.substr(0, cmap.find("endcodespacerange")));
        EXPECT_NE(mapped->find("endcmap\nCMapName currentdict"), std::string::npos);
        EXPECT_FALSE(MapRadicalsToIdeographs(*mapped));
    }
}

TEST(MapRadicalsToIdeographs, NothingToDoOrNotReadable) {
    const std::pair<const char*, std::string> cases[] = {
        {"no radical", cmapWith("1 beginbfchar\n<0001> <624B>\nendbfchar\n")},
        {"a radical among more text", cmapWith("1 beginbfchar\n<0001> <2F3F0041>\nendbfchar\n")},
        {"no codespace", "1 beginbfchar\n<0001> <2F3F>\nendbfchar\nendcmap\n"},
        {"bad hex", cmapWith("1 beginbfchar\n<0001> <2F3G>\nendbfchar\n")},
        {"odd text length", cmapWith("1 beginbfchar\n<0001> <2F3>\nendbfchar\n")},
        {"range ends before it starts",
         cmapWith("1 beginbfrange\n<0005> <0001> <2F3F>\nendbfrange\n")},
        {"range past the two-byte codes",
         cmapWith("1 beginbfrange\n<FFF0> <10000> <2F3F>\nendbfrange\n")},
        {"range up to the largest four-byte code",
         cmapWith("1 beginbfrange\n<FFFFFFF0> <FFFFFFFF> <2F3F>\nendbfrange\n")},
        {"range up to the largest four-byte code, one text per code",
         cmapWith("1 beginbfrange\n<0001> <FFFFFFFF> [<2F3F>]\nendbfrange\n")},
        {"array longer than its range",
         cmapWith("1 beginbfrange\n<0001> <0001> [<2F3F> <2F3F>]\nendbfrange\n")},
        {"cut short", cmapWith("1 beginbfchar\n<0001>")},
    };
    for (const auto& [name, cmap] : cases) {
        EXPECT_FALSE(MapRadicalsToIdeographs(cmap)) << name;
    }
}

TEST(MapRadicalsToIdeographs, LongMapsAreSplitIntoSectionsOfAHundred) {
    std::string body = "1 beginbfrange\n<0001> <00FA> [";
    for (int i = 0; i < 250; ++i) {
        body += "<2F3F> ";
    }
    body += "]\nendbfrange\n";
    const auto mapped = MapRadicalsToIdeographs(cmapWith(body));
    ASSERT_TRUE(mapped);
    EXPECT_NE(mapped->find("100 beginbfchar\n<0001> <624B>"), std::string::npos);
    EXPECT_NE(mapped->find("50 beginbfchar\n<00C9> <624B>"), std::string::npos);
    EXPECT_EQ(mapped->find("bfrange"), std::string::npos);
}

// A small PDF laid out as Qt's writer lays it out: a catalog in object 1
// (with `catalogExtra` in its dictionary), a ToUnicode stream in object 7,
// `more` objects after it that the cross-reference table does not list, a
// classic cross-reference table and a trailer.
std::string pdfWith(const std::string& cmap, const std::string& catalogExtra = "",
                    const std::string& more = "") {
    std::string pdf = "%PDF-1.4\n";
    const std::size_t catalog = pdf.size();
    pdf += "1 0 obj\n<< /Type /Catalog " + catalogExtra + ">>\nendobj\n";
    const std::size_t map = pdf.size();
    pdf += "7 0 obj\n<< /Length " + std::to_string(cmap.size()) + " >>\nstream\n" + cmap +
           "\nendstream\nendobj\n" + more;
    const std::size_t xref = pdf.size();
    char entries[128];
    std::snprintf(entries, sizeof entries,
                  "0 2\n0000000000 65535 f \n%010zu 00000 n \n7 1\n%010zu 00000 n \n", catalog,
                  map);
    pdf += "xref\n" + std::string(entries) + "trailer\n<<\n/Size 8 \n/Root 1 0 R\n>>\nstartxref\n" +
           std::to_string(xref) + " \n%%EOF\n";
    return pdf;
}

TEST(WithIdeographTextMaps, AppendsAnUpdateThatReplacesTheMap) {
    const std::string original = pdfWith(cmapWith("1 beginbfchar\n<0005> <2F3F>\nendbfchar\n"));
    const std::string updated = WithIdeographTextMaps(original);
    ASSERT_GT(updated.size(), original.size());
    // The original bytes stay; the update follows them.
    EXPECT_EQ(updated.substr(0, original.size()), original);
    const std::string update = updated.substr(original.size());
    EXPECT_EQ(update.rfind("%%EOF\n"), update.size() - 6);

    // The cross-reference entry points at the new object 7, startxref at the
    // new table, /Prev at the old one, and the trailer keeps its keys.
    const std::size_t object = updated.rfind("7 0 obj\n");
    const std::size_t xref = updated.rfind("xref\n7 1\n");
    ASSERT_NE(xref, std::string::npos);
    char entry[32];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", object);
    EXPECT_EQ(updated.substr(xref + 9, 20), entry);
    EXPECT_NE(update.find("startxref\n" + std::to_string(xref) + "\n"), std::string::npos);
    const std::size_t oldXref = original.find("xref\n0 2");
    EXPECT_NE(update.find("/Prev " + std::to_string(oldXref)), std::string::npos);
    EXPECT_NE(update.find("/Root 1 0 R"), std::string::npos);
    EXPECT_NE(update.find("/Size 8"), std::string::npos);
    // The new stream's length is its content's length.
    const std::size_t stream = updated.find("stream\n", object) + 7;
    const std::size_t end = updated.find("\nendstream", stream);
    EXPECT_NE(update.find("/Length " + std::to_string(end - stream) + " "), std::string::npos);
    EXPECT_NE(updated.substr(stream, end - stream).find("<0005> <624B>"), std::string::npos);

    // Updated once, never again.
    EXPECT_EQ(WithIdeographTextMaps(updated), updated);
}

TEST(WithIdeographTextMaps, LeavesOtherPdfsAsTheyAre) {
    const std::string radical = cmapWith("1 beginbfchar\n<0005> <2F3F>\nendbfchar\n");
    const std::string fine = pdfWith(cmapWith("1 beginbfchar\n<0005> <624B>\nendbfchar\n"));
    std::string noTrailer = pdfWith(radical);
    noTrailer.erase(noTrailer.find("trailer"), 7);
    std::string badLength = pdfWith(radical);
    badLength.replace(badLength.find("/Length ") + 8, 1, "9");
    std::string badXref = pdfWith(radical);
    badXref.replace(badXref.find("xref\n0 2") + 5, 3, "x y");
    std::string xrefAside = pdfWith(radical);
    xrefAside.replace(xrefAside.rfind("startxref\n") + 10, 1, "1");
    const std::string cases[] = {fine, noTrailer, badLength, badXref, xrefAside, "", "%PDF-1.4\n"};
    for (const std::string& pdf : cases) {
        EXPECT_EQ(WithIdeographTextMaps(pdf), pdf);
    }
}

// The characters of a shared glyph that Qt's writer names instead of the
// drawn ones: 戶 for 戸, U+2329/U+232A for 〈 〉, 〜 for ～, ‧ for ・.
const std::vector<TextFix> kSharedGlyphs = {
    {0x6236, 0x6238}, {0x2329, 0x3008}, {0x232A, 0x3009}, {0x301C, 0xFF5E}, {0x2027, 0x30FB}};

TEST(FixTextMap, SharedGlyphsReadAsDrawn) {
    const TextFixes fixes(kSharedGlyphs);
    const auto mapped = FixTextMap(
        cmapWith("1 beginbfrange\n<0001> <0006> [<6236> <2329> <232A> <301C> <2027> <2F3F>]\n"
                 "endbfrange\n"),
        fixes);
    ASSERT_TRUE(mapped);
    for (const char* e : {"<0001> <6238>", "<0002> <3008>", "<0003> <3009>", "<0004> <FF5E>",
                          "<0005> <30FB>", "<0006> <2F3F>"}) {
        EXPECT_NE(mapped->find(std::string(e) + "\n"), std::string::npos) << e;
    }
    // A surrogate pair is one character to correct.
    const auto wide = FixTextMap(cmapWith("1 beginbfchar\n<0001> <D840DC0B>\nendbfchar\n"),
                                 TextFixes({{0x2000B, 0x4E00}}));
    ASSERT_TRUE(wide);
    EXPECT_NE(wide->find("<0001> <4E00>\n"), std::string::npos);
    EXPECT_FALSE(FixTextMap(cmapWith("1 beginbfchar\n<0001> <2F3F>\nendbfchar\n"), TextFixes{}));
}

TEST(TextFixes, FirstFixOfACharacterWins) {
    const TextFixes fixes({{5, 50}, {3, 30}, {5, 51}});
    EXPECT_EQ(fixes.drawnFor(5), char32_t{50});
    EXPECT_EQ(fixes.drawnFor(3), char32_t{30});
    EXPECT_FALSE(fixes.drawnFor(4));
    EXPECT_EQ(fixes.fixes().size(), 2U);
}

TEST(DrawnCharacters, CollectsWhatWasDrawn) {
    DrawnCharacters drawn;
    EXPECT_TRUE(drawn.list().empty());
    drawn.add(u"戸〈a");
    drawn.add(u"\xD840\xDC0B\xD800"); // a pair and a lone surrogate
    EXPECT_EQ(drawn.list(), (std::vector<char32_t>{U'a', 0x3008, 0x6238, 0xD800, 0x2000B}));
    EXPECT_TRUE(drawn.contains(0x6238));
    EXPECT_FALSE(drawn.contains(0x6236));
    EXPECT_FALSE(drawn.contains(0x10FFFF));
}

TEST(SharedGlyphFixes, UndrawnCharactersOfADrawnGlyph) {
    // A font of five code points: 1 and 3 share glyph 7, 2 and 4 glyph 8,
    // 0 has no glyph; glyph 9 (code point 5) was not drawn.
    const std::vector<std::uint32_t> glyphs = {0, 7, 8, 7, 8, 9};
    DrawnCharacters drawn;
    drawn.add(u"\u0003\u0004\u0002");
    const auto fixes = SharedGlyphFixes(glyphs, {{3, 7}, {4, 8}, {2, 8}, {0x6238, 0}}, drawn);
    // 1 reads back as 3; 2 and 4 were both drawn, so neither is changed.
    EXPECT_EQ(fixes, (std::vector<TextFix>{{1, 3}}));
    EXPECT_TRUE(SharedGlyphFixes(glyphs, {}, drawn).empty());
}

TEST(DrawnTextFixes, RadicalsOnlyWhereTheirIdeographWasDrawn) {
    DrawnCharacters drawn;
    drawn.add(u"手一\u2F00"); // 手 and 一, and the radical of 一 itself
    const TextFixes fixes = DrawnTextFixes(drawn, {{0x6236, 0x6238}});
    EXPECT_EQ(fixes.drawnFor(0x2F3F), char32_t{0x624B});
    EXPECT_FALSE(fixes.drawnFor(0x2F00));                // drawn as itself
    EXPECT_FALSE(fixes.drawnFor(0x2F47));                // 日 was not drawn
    EXPECT_EQ(fixes.drawnFor(0x6236), char32_t{0x6238}); // the font's own
}

TEST(WithFixedTextMaps, OnlyListedStreamsAreMaps) {
    const std::string cmap = cmapWith("1 beginbfchar\n<0005> <6236>\nendbfchar\n");
    const std::string marker = "/CIDInit /ProcSet findresource begin";
    const TextFixes fixes(kSharedGlyphs);
    struct Case {
        const char* name;
        std::string pdf;
    };
    // A title spelling the map's marker, in a dictionary and in a stream of
    // its own (as in XMP metadata), and an unlisted stream that looks like a
    // map: the listed map is still corrected, and only that one.
    const std::string unlisted = "9 0 obj\n<< /Length " + std::to_string(cmap.size()) +
                                 " >>\nstream\n" + cmap + "\nendstream\nendobj\n";
    const std::string metadata = "<title>stream\n" + marker + "</title>";
    const Case cases[] = {
        {"title in the catalog", pdfWith(cmap, "/Title (stream\n" + marker + " \\) >>) ")},
        {"title in an unlisted metadata stream",
         pdfWith(cmap, "",
                 "8 0 obj\n<< /Length " + std::to_string(metadata.size()) + " >>\nstream\n" +
                     metadata + "\nendstream\nendobj\n")},
        {"an unlisted map", pdfWith(cmap, "", unlisted)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string updated = WithFixedTextMaps(c.pdf, fixes);
        ASSERT_GT(updated.size(), c.pdf.size());
        const std::string update = updated.substr(c.pdf.size());
        EXPECT_EQ(update.find("7 0 obj\n"), 0U);
        EXPECT_NE(update.find("<0005> <6238>"), std::string::npos);
        EXPECT_EQ(update.find("9 0 obj"), std::string::npos);
        EXPECT_NE(update.find("xref\n7 1\n"), std::string::npos);
    }
}

} // namespace
} // namespace lexi::printing
