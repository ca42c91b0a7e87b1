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

// A small PDF laid out as Qt's writer lays it out: a ToUnicode stream in
// object 7, a classic cross-reference table and a trailer.
std::string pdfWith(const std::string& cmap) {
    std::string pdf = "%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\nendobj\n";
    pdf += "7 0 obj\n<< /Length " + std::to_string(cmap.size()) + " >>\nstream\n" + cmap +
           "\nendstream\nendobj\n";
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 1\n0000000000 65535 f \ntrailer\n<<\n/Size 8 \n/Root 1 0 R\n>>\nstartxref\n" +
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
    const std::size_t oldXref = original.find("xref\n0 1");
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
    const std::string cases[] = {fine, noTrailer, badLength, "", "%PDF-1.4\n"};
    for (const std::string& pdf : cases) {
        EXPECT_EQ(WithIdeographTextMaps(pdf), pdf);
    }
}

} // namespace
} // namespace lexi::printing
